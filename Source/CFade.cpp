/*
 * Moves a black cover over the screen towards full or no opacity, one step per doFade call.
 * startFade has to set direction and starting opacity before each half.
 */
#include "CFade.h"

#include "CGraphic.h"
#include "KGraphic.h"

CFade::CFade() : fadingIn(false), alpha(0), step(8) {}

CFade::~CFade() {}

void CFade::startFade(bool in) {
    fadingIn = in;
    alpha = in ? 100.0f : 0.0f;
}

bool CFade::doFade(CGraphic* graphic) {
    bool done = false;
    if (!fadingIn) {
        alpha += step;
        // Steps of 8 from 0 reach 96 after twelve calls; the thirteenth gives 104, cut to 100.
        if (alpha >= 100) {
            alpha = 100;
            done = true;
        }
    } else {
        alpha -= step;
        if (alpha <= 0) {
            alpha = 0;
            done = true;
        }
    }
    drawBlackscreenFull(graphic);
    return done;
}

void CFade::drawBlackscreenFull(CGraphic* graphic) {
    KGraphic* picture = graphic->images.getImage(CImages::IMG_TILES);
    if (picture)
        picture->drawRect(0, 0, 640, 480, 0, 0, 0, alpha / 100);
}
