/*
 * Paints a background, a window, texts, the sound volume and a sample tile on each call, keeping
 * no state and reading no input.
 */
#include "COptions.h"

#include <string>

#include "CGame.h"

COptions::COptions() {}

COptions::~COptions() {}

void COptions::doLoop(CGame* game, CGraphic* graphic) {
    graphic->drawBackground();
    game->menu.windowGUI.drawCentered(490, 420, 1, 1, 1, WT_PLAIN, 0.8f, false);
    CText& text = game->text;
    text.setTextParams(false, 0, 0, 0);
    text.blitText(120, 50, "OP_1", FONT_SMALL, 5, 1, false);
    text.setTextParams(false, 1, 1, 1);
    text.blitText(120, 95, "OP_LANG", FONT_LARGE, 5, 1, false);
    const short w = text.blitText(120, 238, "OP_VOLS", FONT_LARGE, 5, 1, false);
    std::string volume;
    text.contents.intToString(game->config.getVolSound_New(), volume);
    volume += "%";
    // The value returned by blitText shifts the percentage to the right of the caption: a result
    // of 100 puts it at x = 227.
    text.blitString(static_cast<short>(120 + w + 7), 238, volume, FONT_LARGE, 5, 1, false);
    // A hint arrow as a sample beside the arrows entry.
    graphic->blitTile(42, 365, 330, 1, 0, 1, static_cast<CImages::ImageName>(0));
}
