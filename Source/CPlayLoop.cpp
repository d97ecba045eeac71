#include "CPlayLoop.h"

#include "CGame.h"

CPlayLoop::CPlayLoop() {}
CPlayLoop::~CPlayLoop() {}
void CPlayLoop::doLoop(CGame*, CPlayfield*, CGraphic*) {}
bool CPlayLoop::cursorEnabled(CGame* game) {
    return player.moveList.count() == 0 && !game->playfield.moveBlock.isActive();
}
void CPlayLoop::drawLevelName(CGame*, CGraphic*) {}
