#pragma once
// The one revolving door being turned: animates the quarter turn, then writes
// the door back into the grid in its new orientation.
#include "CDoors.h"

class CGraphic;
class CPlayfield;

class CMoveDoor {
public:
    CMoveDoor();
    ~CMoveDoor();

    void clear();
    bool isActive();
    void startRotation(CDoors::DoorType type, short x, short y, float angle, bool clockwise);
    void moveRotation(CPlayfield* board);
    void newPosition(CPlayfield* board);
    void drawMoveDoor(CGraphic* g, CPlayfield* board);

    int pivotX; // -1 when no door turns
    int pivotY;
    float startAngle;
    float endAngle;
    float progress; // 0, 2, ... 34
    float angle;    // drawn angle
    CDoors::DoorType type;
};
