/*
 * Turns one revolving door by a quarter turn and draws it on the way. startRotation stores the
 * pivot cell and both angles, each moveRotation call advances progress, and newPosition finally
 * writes the pivot and wing tiles into the level and frees the object for the next turn. pivotX
 * doubles as the busy flag, so clear() is what ends a turn.
 */
#include "CMoveDoor.h"

#include "CGraphic.h"
#include "KGraphic.h"
#include "CLevelData.h"
#include "CPlayfield.h"
#include "CTiles.h"

CMoveDoor::CMoveDoor()
    : pivotX(-1), pivotY(-1), startAngle(0), endAngle(0), progress(0), angle(0), type(CDoors::ONE_WING) {
    clear();
}

CMoveDoor::~CMoveDoor() {}

void CMoveDoor::clear() { pivotX = pivotY = -1; }

bool CMoveDoor::isActive() { return pivotX != -1; }

void CMoveDoor::startRotation(CDoors::DoorType t, short x, short y, float a, bool clockwise) {
    pivotX = x;
    pivotY = y;
    startAngle = a;
    endAngle = clockwise ? a + 90 : a - 90;
    progress = 0;
    type = t;
}

void CMoveDoor::moveRotation(CPlayfield* board) {
    if (pivotX < 0)
        return;
    // The sixteenth call reaches 32, where angle equals endAngle; the seventeenth makes it 34 and
    // places the tiles instead.
    progress += 2;
    if (progress > 32) {
        newPosition(board);
        return;
    }
    angle = startAngle + progress * 0.03125f * (endAngle - startAngle);
}

void CMoveDoor::newPosition(CPlayfield* board) {
    CLevelData& l = board->level;
    l.setTile(pivotX, pivotY, CTiles::TT_DOOR_PIVOT);
    // The drawn angle has reached endAngle; bring it into 0..270.
    int a = static_cast<int>(endAngle + (endAngle < 0 ? -0.5f : 0.5f));
    // In C++ the remainder of a negative number is negative, hence the added 360: -90 becomes 270,
    // and 360 becomes 0.
    a = ((a % 360) + 360) % 360;
    angle = static_cast<float>(a);
    int w = CDoors::wingsOf(type, a);
    if (w & CDoors::WING_LEFT) l.setTile(pivotX - 1, pivotY, CTiles::TT_WING_LEFT);
    if (w & CDoors::WING_RIGHT) l.setTile(pivotX + 1, pivotY, CTiles::TT_WING_RIGHT);
    if (w & CDoors::WING_ABOVE) l.setTile(pivotX, pivotY - 1, CTiles::TT_WING_UP);
    if (w & CDoors::WING_BELOW) l.setTile(pivotX, pivotY + 1, CTiles::TT_WING_DOWN);
    clear();
}

void CMoveDoor::drawMoveDoor(CGraphic* g, CPlayfield* board) {
    if (pivotX < 0 || !g)
        return;
    KGraphic* doors = g->images.getImage(CImages::DOORS);
    if (!doors || doors->getWidth() <= 0) // without the doors picture not even the knob
        return;
    DoorRec r = board->doors.getDoorRec(type, 0);
    // The base sprite's 96 by 96 square centred on the pivot.
    float sx = (type == CDoors::THREE_WINGS || type == CDoors::FOUR_WINGS) ? r.x1 : r.x1 - 32;
    float sy = r.y1;
    // The square starts one cell left of and above the pivot: pivotX 5 gives 128 to 224, whose
    // middle, 176, is the centre of column 5.
    doors->blitAlphaRectFx(sx, sy, sx + 96, sy + 96, static_cast<short>(32 * (pivotX - 1)),
                           static_cast<short>(32 * (pivotY - 1)), -angle, 1, 1, false, false, 0, 0);
    board->doors.drawDoorCenter(g, static_cast<short>(pivotX), static_cast<short>(pivotY));
}
