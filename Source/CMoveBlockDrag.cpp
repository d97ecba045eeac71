/*
 * Turns mouse movement into a number of one-cell pushes. startDrag fixes the block, the direction
 * and the farthest push; dragPiece then converts the pointer's movement along that axis into
 * steps, and a click leads to stopDrag. No tile changes during the drag: the block is only drawn
 * at an offset, and the pushes are queued in the player's moveList at the end. game has to be set
 * before startDrag.
 */
#include "CMoveBlockDrag.h"

#include "CGame.h"
#include "KInput.h"

CMoveBlockDrag::CMoveBlockDrag()
    : game(nullptr), active(false), dir(PS_IDLE), lastX(0), lastY(0), centerX(0), centerY(0), restoreX(320),
      restoreY(240), rangeMin(0), rangeMax(0), dragPos(0), steps(0), maxSteps(0), outlineX1(-1), outlineX2(-1),
      outlineY1(-1), outlineY2(-1), blockX1(0), blockX2(0), blockY1(0), blockY2(0) {
    init();
}

CMoveBlockDrag::~CMoveBlockDrag() {}

void CMoveBlockDrag::init() {
    active = false;
    outlineX1 = outlineX2 = outlineY1 = outlineY2 = -1;
    steps = 0;
    maxSteps = 0;
}

void CMoveBlockDrag::cancelDrag() { init(); }

bool CMoveBlockDrag::isActive() { return active; }

PlayerState CMoveBlockDrag::getDragDir() { return active ? dir : PS_IDLE; }

void CMoveBlockDrag::startDrag(short mx, short my, short code) {
    // Cleared first, so that a refused start leaves no drag active.
    active = false;
    CMoveMap& map = game->playfield.moveMap;
    int dx = 0, dy = 0;
    PlayerState d = map.moveDir(code, dx, dy);
    CPlayer& player = game->playLoop.player;
    int bx = player.x + dx, by = player.y + dy;
    if (!game->playfield.level.blockAt(bx, by))
        return;
    short n = map.pushHowFar(bx, by, d, game);
    if (n <= 0)
        return;

    dir = d;
    active = true;
    lastX = mx;
    lastY = my;
    steps = 0;
    maxSteps = n;
    // Read from the clicked cell, while the checks above use the cell next to the player, so the
    // click has to lie on the block being pushed.
    game->playfield.level.getBlockDimension(mx / 32, my / 32, blockX1, blockY1, blockX2, blockY2);
    // Columns 3 to 4 give 7 * 16 + 16 = 128, the line between the two cells.
    centerX = static_cast<short>((blockX1 + blockX2) * 16 + 16);
    centerY = static_cast<short>((blockY1 + blockY2) * 16 + 16);

    // Starts as the block itself; the switch then moves the side facing the push out by n, so the
    // outline covers every reachable cell.
    outlineX1 = blockX1;
    outlineX2 = blockX2;
    outlineY1 = blockY1;
    outlineY2 = blockY2;
    // The range along the axis is anchored at the click.
    switch (dir) {
    case PS_DOWN:
        // The lead of 16 makes half a cell of movement enough for the first step: a click at y 100
        // with n = 2 gives the range 100 to 180 and dragPos 116, so step 1 begins at 132 and step
        // 2 at 164.
        rangeMin = my;
        rangeMax = static_cast<short>(my + 32 * n + 16);
        dragPos = static_cast<short>(my + 16);
        outlineY2 = blockY2 + n;
        break;
    case PS_RIGHT:
        rangeMin = mx;
        rangeMax = static_cast<short>(mx + 32 * n + 16);
        dragPos = static_cast<short>(mx + 16);
        outlineX2 = blockX2 + n;
        break;
    case PS_LEFT:
        // Mirrored and counted from the upper end: a click at x 100 with n = 2 gives the range 36
        // to 116, so step 1 begins at 84 and step 2 at 52.
        rangeMin = static_cast<short>(mx - 32 * n);
        rangeMax = static_cast<short>(mx + 16);
        dragPos = mx;
        outlineX1 = blockX1 - n;
        break;
    default: // up
        rangeMin = static_cast<short>(my - 32 * n);
        rangeMax = static_cast<short>(my + 16);
        dragPos = my;
        outlineY1 = blockY1 - n;
        break;
    }
    map.clearMoveMap(true);
}

void CMoveBlockDrag::dragPiece(short mx, short my, bool click) {
    if (click) {
        stopDrag();
        return;
    }
    bool vertical = dir == PS_UP || dir == PS_DOWN;
    // Only the pointer's movement counts, not where it is.
    dragPos = static_cast<short>(dragPos + (vertical ? my - lastY : mx - lastX));
    // The stored value itself is clamped, so after an overshoot the way back counts at once.
    if (dragPos < rangeMin)
        dragPos = rangeMin;
    if (dragPos > rangeMax)
        dragPos = rangeMax;
    if (dir == PS_DOWN || dir == PS_RIGHT)
        steps = static_cast<short>((dragPos - rangeMin) / 32);
    else
        steps = static_cast<short>((rangeMax - dragPos) / 32);
    if (steps < 0)
        steps = 0;
    if (steps > maxSteps)
        steps = maxSteps;
    lastX = mx;
    lastY = my;
}

void CMoveBlockDrag::stopDrag() {
    // Drawn once more: the drag is over when the pointer is drawn this frame.
    drawDrag();
    // Uses the place stored by the last getDragPos, the centre of the block as chosen.
    KInput::mousePointerTo(restoreX, restoreY);
    PlayerState step = PS_MOUSE_UP;
    switch (dir) {
    case PS_DOWN: step = PS_MOUSE_DOWN; break;
    case PS_LEFT: step = PS_MOUSE_LEFT; break;
    case PS_RIGHT: step = PS_MOUSE_RIGHT; break;
    default: break;
    }
    // With steps at 0 nothing is queued and the block stays where it is.
    for (short i = 0; i < steps; ++i)
        game->playLoop.player.moveList.addMoveFront(step);
    // Comes last, as it clears active and steps, which drawDrag and the loop above still need.
    init();
}

void CMoveBlockDrag::getDragPos(short& x, short& y) {
    short dx, dy;
    chosenOffset(dx, dy);
    x = static_cast<short>(centerX + dx);
    y = static_cast<short>(centerY + dy);
    restoreX = x;
    restoreY = y;
}

void CMoveBlockDrag::chosenOffset(short& dx, short& dy) {
    int ux, uy;
    game->playfield.moveMap.moveDir(dir, ux, uy);
    // Two steps to the left give (-64, 0).
    dx = static_cast<short>(32 * steps * ux);
    dy = static_cast<short>(32 * steps * uy);
}

void CMoveBlockDrag::drawDrag() {
    if (!active)
        return;
    game->mouseControl.drawOutlines(static_cast<short>(outlineX1), static_cast<short>(outlineY1),
                                    static_cast<short>(outlineX2), static_cast<short>(outlineY2));
    drawDragBlock();
}

void CMoveBlockDrag::drawDragBlock() {
    short dx, dy;
    chosenOffset(dx, dy);
    game->playfield.moveBlock.drawBlock(&game->graphic, &game->playfield, blockX1, blockY1, blockX2, blockY2, dx, dy,
                                        1.0f);
}

void CMoveBlockDrag::centerMouse() {
    KInput::mousePointerTo(320, 240);
    // Stored as the last position so that dragPiece doesn't count the jump as movement.
    lastX = 320;
    lastY = 240;
}

// Only x 100 to 539 together with y 100 to 379 counts as inside.
bool CMoveBlockDrag::outsideScreen(short x, short y) { return x <= 99 || y <= 99 || x >= 540 || y >= 380; }
