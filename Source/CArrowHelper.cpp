/*
 * Collects up to eight arrows in parallel arrays and draws them from the tile image. resetArrows
 * empties the set, the add methods append to it, and drawArrows shows the first count entries once
 * delay has run down; an empty set at draw time restarts that delay.
 */
#include "CArrowHelper.h"

#include "CGraphic.h"
#include "KGraphic.h"

CArrowHelper::CArrowHelper() {
    for (int i = 0; i < MAX_ARROWS; i++) {
        x[i] = y[i] = 0;
        alpha[i] = 0;
    }
    resetArrows();
    delay = 10;
}

CArrowHelper::~CArrowHelper() {}

void CArrowHelper::resetArrows() {
    for (int i = 0; i < MAX_ARROWS; i++)
        type[i] = ARROW_NONE;
    count = 0;
}

bool CArrowHelper::addArrow(ArrowType t, short ax, short ay, float a) {
    if (count >= MAX_ARROWS)
        return false;
    type[count] = t;
    x[count] = ax;
    y[count] = ay;
    alpha[count] = a;
    count++;
    return true;
}

// x2 and y2 name the block's last cell, so x1 = 3 and x2 = 5 give 96 + 32 = 128, the middle cell.
bool CArrowHelper::addArrowBlock(short code, int x1, int y1, int x2, int y2) {
    ArrowType t;
    switch (code) {
    case 2: t = ARROW_LEFT; break;
    case 3: t = ARROW_UP; break;
    case 4: t = ARROW_RIGHT; break;
    case 5: t = ARROW_DOWN; break;
    default: return false;
    }
    // Centres the 32-pixel arrow on the block.
    return addArrow(t, static_cast<short>(32 * x1 + 16 * (x2 - x1)), static_cast<short>(32 * y1 + 16 * (y2 - y1)),
                    1);
}

bool CArrowHelper::addArrowDoor(ArrowType t, short ax, short ay, float) {
    return addArrow(t, static_cast<short>(32 * ax), static_cast<short>(32 * ay), 1);
}

void CArrowHelper::drawArrows(CGraphic* g) {
    if (count == 0) {
        delay = 10;
        return;
    }
    // Ten calls with arrows waiting only count down and the eleventh draws. resetArrows leaves
    // delay alone, so refilling the set every frame does not restart the wait.
    if (delay > 0) {
        delay--;
        return;
    }
    KGraphic* tiles = g ? g->images.getImage(CImages::TILES) : nullptr;
    if (!tiles)
        return;
    for (int i = 0; i < count; i++) {
        float sx;
        switch (type[i]) {
        case ARROW_LEFT: sx = 96; break;
        case ARROW_RIGHT: sx = 64; break;
        case ARROW_UP: sx = 32; break;
        case ARROW_DOWN: sx = 0; break;
        default: continue;
        }
        if (alpha[i] != 1.0f)
            continue;
        tiles->blitAlphaRect(sx, 96, sx + 32, 128, x[i], y[i], false, false);
    }
}
