/*
 * Paints the credits page from scratch on each call. The background goes down first, the window
 * over it, and then the text lines of a fixed table, since each layer would cover the one before.
 */
#include "CCredits.h"

#include "CGame.h"

CCredits::CCredits() {}

CCredits::~CCredits() {}

void CCredits::doLoop(CGame* game, CGraphic* graphic) {
    graphic->drawBackground();
    game->menu.windowGUI.draw(5, 5, 635, 475, 1, 1, 1, WT_PLAIN, 0.8f, false);
    // Names in the large font stand untinted beside their black captions.
    struct Line {
        const char* key;
        bool black;
        FontType font;
        short x, y;
    };
    static const Line lines[] = {
        {"CREDITS1", true, FONT_SMALL, 20, 20},   {"CREDITS2", false, FONT_LARGE, 260, 17},
        {"CREDITS3", true, FONT_SMALL, 20, 65},   {"CREDITS4", false, FONT_LARGE, 171, 62},
        {"CREDITS_K", true, FONT_SMALL, 20, 92},  {"CREDITS5", true, FONT_SMALL, 20, 155},
        {"CREDITS6", false, FONT_LARGE, 250, 152}, {"CREDITS_W", true, FONT_SMALL, 20, 182},
        {"CREDITS7", true, FONT_SMALL, 20, 229},  {"CREDITS8", false, FONT_LARGE, 20, 259},
        {"CREDITS9", false, FONT_LARGE, 320, 259}, {"CREDITS_D", true, FONT_SMALL, 20, 344},
    };
    CText& text = game->text;
    for (const Line& l : lines) {
        // The tint stays set in the game's shared text object, so both branches must set it.
        // Without the second, CREDITS2 would come out black after CREDITS1.
        if (l.black)
            text.setTextParams(false, 0, 0, 0);
        else
            text.setTextParams(false, 1, 1, 1);
        text.blitText(l.x, l.y, l.key, l.font, 0, 1, false);
    }
}
