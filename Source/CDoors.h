#pragma once
// Revolving doors: a pivot (tile 1) with one to four wings (41 above, 42
// below, 43 left, 44 right). Reads a door's shape from the grid, tests and
// starts a turn, and draws doors at rest.

class CGraphic;
class CLevelData;
class CMoveMap;
class CPlayfield;

// The sprite of a door at rest in "doors.png" and where its pivot lies in it.
struct DoorRec {
    float x1, y1, x2, y2;
    short offX, offY;
};

class CDoors {
public:
    enum DoorType {
        ONE_WING = 0,     // above at angle 0
        TWO_STRAIGHT = 1, // above and below
        TWO_CORNER = 2,   // above and right
        THREE_WINGS = 3,  // above, below and left
        FOUR_WINGS = 4,   // all four; also a pivot without wings
    };
    // Wing bits used by wingsOf.
    enum { WING_ABOVE = 1, WING_BELOW = 2, WING_LEFT = 4, WING_RIGHT = 8 };

    CDoors();
    ~CDoors();
    void init();

    DoorType getDoorType(CLevelData* level, int x, int y, float& angle);
    DoorRec getDoorRec(DoorType type, float angle);
    bool canRotate(CLevelData* level, short px, short py, bool clockwise);
    void rotateDoor(CPlayfield* board, short px, short py, bool clockwise);
    void drawDoor(CGraphic* g, CLevelData* level, CMoveMap* map, int x, int y);
    void drawDoorCenter(CGraphic* g, short x, short y);

    // The wings (WING_* bits) of a type turned clockwise by angle (0, 90, 180, 270).
    static int wingsOf(DoorType type, int angle);
};
