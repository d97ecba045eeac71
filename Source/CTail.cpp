/*
 * Animates the tail by shortening and lengthening it at random intervals. Each call of wiggle
 * either counts down a pause or moves scale by one step, and drawTail stretches the tail picture
 * by the scale it finds.
 */
#include "CTail.h"

#include <cstdlib>

#include "CGraphic.h"
#include "KGraphic.h"

CTail::CTail() : lowest(0.85f) { initTail(); }

CTail::~CTail() {}

void CTail::initTail() {
    scale = 1;
    step = 0;
    wait = 10;
}

// A wiggle runs from 1 down to lowest and back, then pauses for 15 calls. With lowest 0.75 and
// step -0.02, scale turns round near 0.74.
void CTail::wiggle() {
    if (wait > 0) {
        wait--;
        if (wait == 0)
            startWiggle();
        return;
    }
    scale += step;
    if (step > 0) {
        if (scale >= 1)
            wait = 15;
    } else if (scale <= lowest) {
        step = -step;
    }
}

void CTail::startWiggle() {
    // Half the time the tail rests for another 20 to 49 calls. Otherwise wait stays 0, so the next
    // call of wiggle starts moving it.
    if (std::rand() % 10 < 5) {
        wait = static_cast<short>(20 + std::rand() % 30);
        return;
    }
    scale = 1;
    // Gives a shortest length between 0.61 and 0.85.
    lowest = static_cast<float>(std::rand() % 25) / -100.0f + 0.85f;
    int p = std::rand() % 100;
    step = p < 30 ? -0.02f : (p < 70 ? -0.03f : -0.04f);
}

void CTail::drawTail(CGraphic* g, short x, short y, short offX, short offY, short sprite) {
    KGraphic* tiles = g ? g->images.getImage(CImages::TILES) : nullptr;
    if (!tiles)
        return;
    // Source rectangle and offset from the cell of each body sprite.
    struct Piece {
        float sx1, sy1, sx2, sy2;
        short dx, dy;
    };
    static const Piece pieces[4] = {
        {139, 208, 151, 234, 9, -24}, // facing down: tail above the body
        {128, 208, 139, 234, 10, 30}, // facing up: below
        {151, 220, 176, 232, 30, 9},  // facing left: to the right
        {151, 208, 176, 220, -22, 9}, // facing right: to the left
    };
    // Guards the index into pieces.
    if (sprite < 0 || sprite > 3)
        return;
    const Piece& p = pieces[sprite];
    short X = static_cast<short>(32 * x + offX + p.dx);
    short Y = static_cast<short>(32 * y + offY + p.dy);
    if (scale == 1.0f) {
        tiles->blitAlphaRect(p.sx1, p.sy1, p.sx2, p.sy2, X, Y, false, false);
        return;
    }
    // Shortened toward the end that touches the body.
    float s = scale;
    switch (sprite) {
    case 0:
        // The lower edge stays at Y + 26 while the upper one moves: at scale 0.5 the tail starts
        // 13 pixels lower.
        g->stretchAlphaRectCAM(tiles, p.sx1, p.sy1, p.sx2, p.sy2, X, Y + 26 - 26 * s, X + 12, Y + 26, 1, 0, false,
                               false, 0, 0);
        break;
    case 1:
        g->stretchAlphaRectCAM(tiles, p.sx1, p.sy1, p.sx2, p.sy2, X, Y, X + 11, Y + 26 * s, 1, 0, false, false, 0, 0);
        break;
    case 2:
        g->stretchAlphaRectCAM(tiles, p.sx1, p.sy1, p.sx2, p.sy2, X, Y, X + 25 * s, Y + 12, 1, 0, false, false, 0, 0);
        break;
    case 3:
        // Here the right edge is the fixed one.
        g->stretchAlphaRectCAM(tiles, 151.25f, 208, 176, 219.5f, X + 25 - 25 * s, Y, X + 25, Y + 12, 1, 0, false,
                               false, 0, 0);
        break;
    }
}
