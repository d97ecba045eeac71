/*
 * Runs one pair of red eyes that shows up on a random water cell. Each doEye call advances a state
 * machine by one step: wait, fade in, stay open, blink zero to three times, fade out and wait
 * again. It also refreshes visible from the current water, so drawEyes hides the eyes when their
 * cell is no longer water, while the states run on.
 */
#include "CEvilEyes.h"

#include <cstdlib>

#include "CGraphic.h"
#include "KGraphic.h"
#include "CLevelData.h"
#include "CPlayfield.h"

CEvilEyes::CEvilEyes() : blinks(0), y(0), visible(false) { init(); }

CEvilEyes::~CEvilEyes() {}

void CEvilEyes::init() {
    state = WAITING;
    red = 0;
    timer = 100;
    openness = 1;
    x = -100;
}

int CEvilEyes::blinksFor(int k) {
    // For the k of 0 to 10 that doEye passes, 3 of 11 values give no blink, 4 give one, 2 give two
    // and 2 give three.
    if (k <= 2) return 0;
    if (k <= 6) return 1;
    if (k <= 8) return 2;
    return 3;
}

void CEvilEyes::doEye(CPlayfield* board) {
    visible = inWater(board);
    switch (state) {
    case WAITING:
        timer--;
        if (timer < 0)
            startEye(board);
        break;
    case FADING_IN:
        // About 50 calls to full red; fading out takes half as long.
        red += 0.02f;
        if (red > 1) {
            red = 1;
            state = OPEN;
            blinks = blinksFor(std::rand() % 11);
            timer = static_cast<short>(50 + std::rand() % 150);
        }
        break;
    case OPEN:
        timer--;
        if (timer <= 0) {
            if (blinks > 0) {
                blinks--;
                openness = 1;
                state = CLOSING;
            } else {
                state = FADING_OUT;
            }
        }
        break;
    case CLOSING:
        openness -= 0.1f;
        if (openness <= 0) {
            openness = 0;
            state = OPENING;
        }
        break;
    case OPENING:
        openness += 0.1f;
        if (openness >= 1) {
            openness = 1;
            state = OPEN;
            timer = static_cast<short>(50 + std::rand() % 100);
        }
        break;
    case FADING_OUT:
        red -= 0.04f;
        if (red < 0) {
            red = 0;
            state = WAITING;
            timer = static_cast<short>(150 + std::rand() % 100);
        }
        break;
    default:
        break;
    }
}

void CEvilEyes::startEye(CPlayfield* board) {
    CLevelData& l = board->level;
    int count = 0;
    for (int cy = 0; cy < 15; cy++)
        for (int cx = 0; cx < 20; cx++)
            if (l.waterAt(cx, cy))
                count++;
    // Without water the state stays WAITING and the search repeats later; it also keeps the modulo
    // below from dividing by zero.
    if (count == 0) {
        timer = 100;
        return;
    }
    int k = std::rand() % count;
    for (int cy = 0; cy < 15; cy++)
        for (int cx = 0; cx < 20; cx++)
            if (l.waterAt(cx, cy) && k-- == 0) {
                x = static_cast<short>(32 * cx + 1);
                y = static_cast<short>(32 * cy + 10);
                state = FADING_IN;
                return;
            }
}

bool CEvilEyes::inWater(CPlayfield* board) {
    // Truncating toward zero, as x = -100 puts the point off the board.
    return board->level.waterAt((x + 14) / 32, (y + 4) / 32);
}

void CEvilEyes::drawEyes(CGraphic* g) {
    if (!visible || !g)
        return;
    KGraphic* tiles = g->images.getImage(CImages::TILES);
    if (!tiles)
        return;
    g->setBlitColorSprites(red, 0, 0);
    if (openness >= 1) {
        tiles->blitAlphaRect(279, 208, 308, 218, x, y, false, false);
    } else {
        // The lids close towards the line y + 3: at 0.5 the 10 pixel sprite shrinks to 5, from y +
        // 1.5 to y + 6.5.
        float o = openness;
        g->stretchAlphaRectCAM(tiles, 279, 208, 308, 218, x, y + 3 - 3 * o, x + 29, y + 3 + 7 * o, 1, 0, false, false,
                               0, 7);
    }
    // The tint would otherwise carry over to sprites drawn later.
    g->setBlitColorSprites(1, 1, 1);
}
