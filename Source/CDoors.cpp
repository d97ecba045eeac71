#include "CDoors.h"

CDoors::CDoors() {}
CDoors::~CDoors() {}
void CDoors::init() {}
CDoors::DoorType CDoors::getDoorType(CLevelData*, int, int, float& angle) { angle = 0; return FOUR_WINGS; }
DoorRec CDoors::getDoorRec(DoorType, float) { return DoorRec{0, 0, 0, 0, 0, 0}; }
bool CDoors::canRotate(CLevelData*, short, short, bool) { return false; }
void CDoors::rotateDoor(CPlayfield*, short, short, bool) {}
void CDoors::drawDoor(CGraphic*, CLevelData*, CMoveMap*, int, int) {}
void CDoors::drawDoorCenter(CGraphic*, short, short) {}
int CDoors::wingsOf(DoorType, int) { return 0; }
