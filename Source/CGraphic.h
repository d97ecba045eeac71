#pragma once
// The window and the pictures, and the drawing operations the game shares.
#include "CGameWindow.h"
#include "CImages.h"

class KGraphic;

class CGraphic {
public:
    CGraphic();
    ~CGraphic();

    void init(bool fullscreen);

    // One 32 by 32 frame of a sheet of 13 columns, top left at (x, y); turned
    // and scaled about its centre unless alpha, angle and zoom are neutral.
    void blitTile(short tile, short x, short y, float alpha, float angle, float zoom, CImages::ImageName image);
    // The same on "tiles.png" with the frame grid starting at y 208.
    void blitSprite(short sprite, short x, short y, float alpha, float angle, float zoom);
    void drawBackground();
    void drawMedal(short x, short y);
    void drawTitleMouse(short x, short y);
    // The system pointer to the bottom-right corner of the game area.
    void mouseToCorner();
    void setBlitColorGreen();
    void setBlitColorNormal();
    void setBlitColorSprites(float r, float g, float b);
    void stretchAlphaRectCAM(KGraphic* picture, float sx1, float sy1, float sx2, float sy2, float dx1, float dy1,
                             float dx2, float dy2, float blend, float angle, bool flipX, bool flipY, float cx,
                             float cy);

    // Declared in this order: images is destroyed first, then the window.
    CGameWindow gameWindow;
    CImages images;
    bool useOpenGL;

private:
    void blitFrame(KGraphic* picture, short frame, short top, short x, short y, float alpha, float angle, float zoom);

    CGraphic(const CGraphic&) = delete;
    CGraphic& operator=(const CGraphic&) = delete;
};
