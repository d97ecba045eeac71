/*
 * Treats a door as nothing but tiles around a pivot: type and angle are worked out from the grid
 * whenever they are needed. getDoorType compares the wings it finds with the sets wingsOf
 * produces, and getDoorRec turns the result into a sprite rectangle for drawDoor. For a turn,
 * canRotate has to be asked first, because rotateDoor does not test for room; it lifts the door
 * off the grid and hands type, pivot and angle to the board's moveDoor.
 */
#include "CDoors.h"

#include "CGraphic.h"
#include "KGraphic.h"
#include "CLevelData.h"
#include "CMoveDoor.h"
#include "CPlayfield.h"
#include "CTiles.h"

namespace {

// Wings of each type at angle 0.
const int baseWings[5] = {
    CDoors::WING_ABOVE,
    CDoors::WING_ABOVE | CDoors::WING_BELOW,
    CDoors::WING_ABOVE | CDoors::WING_RIGHT,
    CDoors::WING_ABOVE | CDoors::WING_BELOW | CDoors::WING_LEFT,
    CDoors::WING_ABOVE | CDoors::WING_BELOW | CDoors::WING_LEFT | CDoors::WING_RIGHT,
};

// A quarter turn clockwise: above to right, right to below, below to left, left to above.
int turnClockwise(int w) {
    // The result is collected in a fresh variable so that a wing already moved is not moved again
    // by a later test. Above and right (1 + 8 = 9) become right and below (8 + 2 = 10).
    int r = 0;
    if (w & CDoors::WING_ABOVE) r |= CDoors::WING_RIGHT;
    if (w & CDoors::WING_RIGHT) r |= CDoors::WING_BELOW;
    if (w & CDoors::WING_BELOW) r |= CDoors::WING_LEFT;
    if (w & CDoors::WING_LEFT) r |= CDoors::WING_ABOVE;
    return r;
}

int tileAt(CLevelData* level, int x, int y) { return static_cast<int>(level->getTile(x, y)); }

// A picture whose file was missing or unreadable stays empty.
KGraphic* picture(CGraphic* g, CImages::ImageName name) {
    // Returns nullptr for a missing graphic object as well, so callers have one test before they
    // draw.
    KGraphic* p = g ? g->images.getImage(name) : nullptr;
    return p && p->getWidth() > 0 ? p : nullptr;
}

} // namespace

CDoors::CDoors() {}

CDoors::~CDoors() {}

void CDoors::init() {}

int CDoors::wingsOf(DoorType type, int angle) {
    // Keeps the index inside baseWings; an unknown type has no wings.
    if (type < ONE_WING || type > FOUR_WINGS)
        return 0;
    int w = baseWings[type];
    // Brings any multiple of 90 into 0 to 3 turns, negative ones too: -90 gives -1, then 3, which
    // is the same as 270.
    int turns = ((angle / 90) % 4 + 4) % 4;
    for (int i = 0; i < turns; i++)
        w = turnClockwise(w);
    return w;
}

CDoors::DoorType CDoors::getDoorType(CLevelData* level, int x, int y, float& angle) {
    angle = 0;
    int w = 0;
    // A neighbour counts only if its wing points away from this pivot; a wing tile of another
    // direction there belongs to a different door.
    if (tileAt(level, x, y - 1) == CTiles::TT_WING_UP) w |= WING_ABOVE;
    if (tileAt(level, x, y + 1) == CTiles::TT_WING_DOWN) w |= WING_BELOW;
    if (tileAt(level, x - 1, y) == CTiles::TT_WING_LEFT) w |= WING_LEFT;
    if (tileAt(level, x + 1, y) == CTiles::TT_WING_RIGHT) w |= WING_RIGHT;
    // The first match reads a straight door as 0 or 90 only.
    for (int t = ONE_WING; t <= THREE_WINGS; t++)
        for (int a = 0; a < 360; a += 90)
            if (wingsOf(static_cast<DoorType>(t), a) == w) {
                angle = static_cast<float>(a);
                return static_cast<DoorType>(t);
            }
    // Reached with all four wings or with none, and angle is still 0. Wings above, below and right
    // (1 + 2 + 8 = 11) do not get here: they match THREE_WINGS at 180.
    return FOUR_WINGS;
}

DoorRec CDoors::getDoorRec(DoorType type, float angle) {
    // Exact comparison works because getDoorType yields whole quarter turns. Any other angle is
    // drawn as 0.
    int a = 0;
    if (angle == 90.0f) a = 90;
    else if (angle == 180.0f) a = 180;
    else if (angle == 270.0f) a = 270;
    switch (type) {
    case ONE_WING:
        if (a == 90) return DoorRec{320, 128, 384, 160, 0, 0};
        if (a == 180) return DoorRec{96, 96, 128, 160, 0, 0};
        if (a == 270) return DoorRec{320, 96, 384, 128, 1, 0};
        return DoorRec{32, 0, 64, 64, 0, 1};
    case TWO_STRAIGHT:
        if (a == 90) return DoorRec{96, 224, 192, 256, 1, 0};
        return DoorRec{128, 0, 160, 96, 0, 1};
    case TWO_CORNER:
        if (a == 90) return DoorRec{128, 96, 192, 160, 0, 0};
        if (a == 180) return DoorRec{192, 96, 256, 160, 1, 0};
        if (a == 270) return DoorRec{256, 96, 320, 160, 1, 1};
        return DoorRec{224, 0, 288, 64, 0, 1};
    case THREE_WINGS:
        if (a == 90) return DoorRec{96, 160, 192, 224, 1, 1};
        if (a == 180) return DoorRec{192, 160, 256, 256, 0, 1};
        if (a == 270) return DoorRec{0, 192, 96, 256, 1, 0};
        return DoorRec{288, 0, 352, 96, 1, 1};
    case FOUR_WINGS:
        return DoorRec{0, 96, 96, 192, 1, 1};
    }
    return DoorRec{0, 0, 0, 0, 0, 0};
}

bool CDoors::canRotate(CLevelData* level, short px, short py, bool clockwise) {
    // s mirrors the test for the other direction. With the pivot at (5, 4), the wing above sweeps
    // (6, 3) and lands on (6, 4) clockwise, or sweeps (4, 3) and lands on (4, 4) the other way.
    // The grid is only read.
    int s = clockwise ? 1 : -1;
    // A wing sweeps its corner, which must be floor, and lands on its target,
    // which must be floor or hold the wing of this door that leaves it.
    auto sweepFree = [&](int cx, int cy, int tx, int ty, int leaving) {
        if (tileAt(level, cx, cy) != 0)
            return false;
        int t = tileAt(level, tx, ty);
        return t == 0 || t == leaving;
    };
    if (tileAt(level, px, py - 1) == CTiles::TT_WING_UP &&
        !sweepFree(px + s, py - 1, px + s, py, clockwise ? CTiles::TT_WING_RIGHT : CTiles::TT_WING_LEFT))
        return false;
    if (tileAt(level, px, py + 1) == CTiles::TT_WING_DOWN &&
        !sweepFree(px - s, py + 1, px - s, py, clockwise ? CTiles::TT_WING_LEFT : CTiles::TT_WING_RIGHT))
        return false;
    if (tileAt(level, px - 1, py) == CTiles::TT_WING_LEFT &&
        !sweepFree(px - 1, py - s, px, py - s, clockwise ? CTiles::TT_WING_UP : CTiles::TT_WING_DOWN))
        return false;
    if (tileAt(level, px + 1, py) == CTiles::TT_WING_RIGHT &&
        !sweepFree(px + 1, py + s, px, py + s, clockwise ? CTiles::TT_WING_DOWN : CTiles::TT_WING_UP))
        return false;
    return true;
}

void CDoors::rotateDoor(CPlayfield* board, short px, short py, bool clockwise) {
    CLevelData* level = &board->level;
    float angle = 0;
    // The shape must be read before the tiles are cleared; afterwards the empty surroundings would
    // read as FOUR_WINGS.
    DoorType type = getDoorType(level, px, py, angle);
    const CTiles::TileType floor = CTiles::TT_FLOOR;
    level->setTile(px, py, floor);
    if (tileAt(level, px, py - 1) == CTiles::TT_WING_UP) level->setTile(px, py - 1, floor);
    if (tileAt(level, px, py + 1) == CTiles::TT_WING_DOWN) level->setTile(px, py + 1, floor);
    if (tileAt(level, px - 1, py) == CTiles::TT_WING_LEFT) level->setTile(px - 1, py, floor);
    if (tileAt(level, px + 1, py) == CTiles::TT_WING_RIGHT) level->setTile(px + 1, py, floor);
    board->moveDoor.startRotation(type, px, py, angle, clockwise);
}

void CDoors::drawDoor(CGraphic* g, CLevelData* level, CMoveMap*, int x, int y) {
    float angle = 0;
    DoorType type = getDoorType(level, x, y, angle);
    KGraphic* doors = picture(g, CImages::DOORS);
    if (!doors)
        return;
    DoorRec r = getDoorRec(type, angle);
    // The offsets count cells from the sprite's corner to the pivot. THREE_WINGS at angle 0 has
    // offsets 1 and 1, so a pivot at (5, 4) puts the sprite at pixel (128, 96).
    doors->blitAlphaRect(r.x1, r.y1, r.x2, r.y2, static_cast<short>(32 * (x - r.offX)),
                         static_cast<short>(32 * (y - r.offY)), false, false);
    // The hub goes on last so that it covers the spot where the wings meet.
    drawDoorCenter(g, static_cast<short>(x), static_cast<short>(y));
}

void CDoors::drawDoorCenter(CGraphic* g, short x, short y) {
    KGraphic* tiles = picture(g, CImages::TILES);
    if (!tiles)
        return;
    // The hub is 22 pixels wide, so a shift of 5 centres it in the 32 pixel cell.
    tiles->blitAlphaRect(176, 208, 198, 231, static_cast<short>(32 * x + 5), static_cast<short>(32 * y + 1), false,
                         false);
}
