#include "CPlayer.h"

CPlayer::CPlayer()
    : undo(nullptr), x(5), y(5), exitAngle(0), facing(PS_RIGHT), movespeed(1), offsetX(0),
      offsetY(0), exitZoom(1) {}
CPlayer::~CPlayer() {}
void CPlayer::init(bool) {}
void CPlayer::setPlayerPos(short px, short py, short) { x = px; y = py; }
PlayerState CPlayer::getState() { return moveList.getLastMove(); }
int CPlayer::getMovespeed() { return movespeed; }
void CPlayer::setMovespeed(int speed) { movespeed = speed; }
void CPlayer::goNextMove() { moveList.killLastMove(); }
void CPlayer::movePlayer(CInput*, CPlayfield*, bool, bool) {}
void CPlayer::mouseWaits(CInput*, CPlayfield*, PlayerState) {}
bool CPlayer::tryWalk(PlayerState, CPlayfield*) { return false; }
short CPlayer::tryPushDoor(CPlayfield*, short, short, CTiles::TileType, PlayerState, bool) { return 0; }
void CPlayer::moveMouse(CPlayfield*, bool) {}
void CPlayer::foundExit() {}
void CPlayer::moveExit(CPlayfield*) {}
bool CPlayer::goToField(CPlayfield*, short, short) { return false; }
void CPlayer::goThruDoor(short) {}
void CPlayer::undoMove(CPlayfield*) {}
void CPlayer::drawPlayer(CGraphic*) {}
void CPlayer::drawPlayerGoExit(CGraphic*) {}
