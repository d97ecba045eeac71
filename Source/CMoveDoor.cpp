#include "CMoveDoor.h"

CMoveDoor::CMoveDoor()
    : pivotX(-1), pivotY(-1), startAngle(0), endAngle(0), progress(0), angle(0), type(CDoors::ONE_WING) {
    clear();
}
CMoveDoor::~CMoveDoor() {}
void CMoveDoor::clear() { pivotX = pivotY = -1; }
bool CMoveDoor::isActive() { return pivotX != -1; }
void CMoveDoor::startRotation(CDoors::DoorType, short, short, float, bool) {}
void CMoveDoor::moveRotation(CPlayfield*) {}
void CMoveDoor::newPosition(CPlayfield*) {}
void CMoveDoor::drawMoveDoor(CGraphic*, CPlayfield*) {}
