/*
 * Builds a window of any size from fixed pieces of one picture: corners first, then edges, then
 * the interior. Edges and interior are repeated and their last piece is cut to fit. drawCentered
 * only works out the rectangle and passes it to draw.
 */
#include "CWindowGUI.h"

#include "CGame.h"
#include "KGraphic.h"

// The frame box is (100, 168)-(140, 208) of "tiles.png": corners of 5 px,
// edge pieces of 30 px and an interior tile of 32 by 32 at (104, 172).
const float CWindowGUI::cornerwid = 5;
const float CWindowGUI::cornerhei = 5;

CWindowGUI::CWindowGUI() : game(nullptr) {}

CWindowGUI::~CWindowGUI() {}

void CWindowGUI::draw(short x1, short y1, short x2, short y2, float r, float g, float b, WindowType, float alpha,
                      bool) {
    KGraphic* tiles = game ? game->graphic.images.getImage(static_cast<CImages::ImageName>(0)) : nullptr;
    if (!tiles) return;
    const int c = 5;
    auto piece = [&](int sx1, int sy1, int sx2, int sy2, int dx, int dy) {
        tiles->blitAlphaRectFx(static_cast<float>(sx1), static_cast<float>(sy1), static_cast<float>(sx2),
                               static_cast<float>(sy2), static_cast<short>(dx), static_cast<short>(dy), 0, 1, alpha,
                               false, false, 0, 0);
    };

    // This colour tints the whole picture, which other drawing code also uses, so it is set back
    // to 1, 1, 1, 1 at the end.
    tiles->setBlitColor(r, g, b, 1);

    piece(100, 168, 105, 173, x1, y1);
    piece(135, 168, 140, 173, x2 - c, y1);
    piece(100, 203, 105, 208, x1, y2 - c);
    piece(135, 203, 140, 208, x2 - c, y2 - c);

    // Between x1 = 0 and x2 = 110 the pieces start at 5, 35, 65 and 95, the last one 10 wide. At a
    // width of 10 or less the loop does not run and only corners remain at the top and bottom.
    for (int p = x1 + c; p < x2 - c; p += 30) {
        const int len = (x2 - c - p < 30) ? x2 - c - p : 30;
        piece(105, 168, 105 + len, 173, p, y1);
        piece(105, 203, 105 + len, 208, p, y2 - c);
    }
    for (int p = y1 + c; p < y2 - c; p += 30) {
        const int len = (y2 - c - p < 30) ? y2 - c - p : 30;
        piece(100, 173, 105, 173 + len, x1, p);
        piece(135, 173, 140, 173 + len, x2 - c, p);
    }
    for (int iy = y1 + c; iy < y2 - c; iy += 32) {
        const int h = (y2 - c - iy < 32) ? y2 - c - iy : 32;
        for (int ix = x1 + c; ix < x2 - c; ix += 32) {
            const int w = (x2 - c - ix < 32) ? x2 - c - ix : 32;
            piece(104, 172, 104 + w, 172 + h, ix, iy);
        }
    }

    tiles->setBlitColor(1, 1, 1, 1);
}

// Centres on a 640 by 480 screen: 200 by 100 gives (220, 190) to (420, 290).
void CWindowGUI::drawCentered(short w, short h, float r, float g, float b, WindowType type, float alpha,
                              bool flag) {
    const short x1 = static_cast<short>((640 - w) / 2);
    const short y1 = static_cast<short>((480 - h) / 2);
    draw(x1, y1, static_cast<short>(x1 + w), static_cast<short>(y1 + h), r, g, b, type, alpha, flag);
}
