#include "CPlayLoop.h"

CPlayLoop::CPlayLoop() {}
CPlayLoop::~CPlayLoop() {}
void CPlayLoop::doLoop(CGame*, CPlayfield*, CGraphic*) {}
bool CPlayLoop::cursorEnabled(CGame*) { return player.moveList.count() == 0; }
void CPlayLoop::drawLevelName(CGame*, CGraphic*) {}
