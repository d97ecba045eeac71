/*
 * Opens the window, loads the pictures and draws from them for the rest of the game. Drawing calls
 * fetch their sheet from images and do nothing when it is missing, so they can be made before
 * init. Tiles and sprites share blitFrame, which turns a frame number into a source rectangle.
 */
#include "CGraphic.h"

#include "KGraphic.h"
#include "KInput.h"

CGraphic::CGraphic() : useOpenGL(true) {}

// Members go in reverse order: the pictures' data is freed, then the window
// closes.
CGraphic::~CGraphic() {}

void CGraphic::init(bool fullscreen) {
    // The window comes first, because the pictures loaded next need its graphics context.
    gameWindow.init(this, fullscreen);
    images.loadImages();
}

void CGraphic::blitFrame(KGraphic* picture, short frame, short top, short x, short y, float alpha, float angle,
                         float zoom) {
    if (!picture)
        return;
    // Frames are counted row by row. Frame 30 is column 4, row 2, so its source starts at (128,
    // 64), or at (128, 272) with the sprites' top of 208.
    const int c = frame % 13, r = frame / 13;
    const float sx = 32.0f * c, sy = 32.0f * r + top;
    // Neutral values take the plain blit; any other value, however close, takes the one with
    // effects.
    if (alpha == 1 && angle == 0 && zoom == 1)
        picture->blitAlphaRect(sx, sy, sx + 32, sy + 32, x, y, false, false);
    else
        picture->blitAlphaRectFx(sx, sy, sx + 32, sy + 32, x, y, angle, zoom, alpha, false, false, 0, 0);
}

void CGraphic::blitTile(short tile, short x, short y, float alpha, float angle, float zoom, CImages::ImageName image) {
    blitFrame(images.getImage(image), tile, 0, x, y, alpha, angle, zoom);
}

void CGraphic::blitSprite(short sprite, short x, short y, float alpha, float angle, float zoom) {
    blitFrame(images.getImage(CImages::IMG_TILES), sprite, 208, x, y, alpha, angle, zoom);
}

void CGraphic::drawBackground() {
    if (KGraphic* p = images.getImage(CImages::IMG_BACKGROUND))
        p->blitRect(0, 0, 640, 480, 0, 0, false, false);
}

void CGraphic::drawMedal(short x, short y) {
    if (KGraphic* p = images.getImage(CImages::IMG_TILES))
        p->blitAlphaRect(342, 140, 417, 215, x, y, false, false);
}

void CGraphic::drawTitleMouse(short x, short y) {
    if (KGraphic* p = images.getImage(CImages::IMG_TILES))
        p->blitAlphaRect(0, 240, 489, 360, x, y, false, false);
}

// One past the last pixel (639, 479), a position that CInput::mouseInsideScreen counts as outside.
void CGraphic::mouseToCorner() { KInput::mousePointerTo(640, 480); }

// The tint setters are only needed after init, but stay harmless before it.
void CGraphic::setBlitColorGreen() { setBlitColorSprites(0, 1, 0); }

void CGraphic::setBlitColorNormal() { setBlitColorSprites(1, 1, 1); }

// The tint belongs to the shared tiles picture and stays until it is set again, so call
// setBlitColorNormal after tinted drawing.
void CGraphic::setBlitColorSprites(float r, float g, float b) {
    if (KGraphic* p = images.getImage(CImages::IMG_TILES))
        p->setBlitColor(r, g, b, 1);
}

void CGraphic::stretchAlphaRectCAM(KGraphic* picture, float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                                   float dx2, float dy2, float blend, float angle, bool flipX, bool flipY, float cx,
                                   float cy) {
    if (picture)
        picture->stretchAlphaRect(sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, blend, angle, flipX, flipY, cx, cy);
}
