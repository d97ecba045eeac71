/*
 * Draws the instructions screen afresh on each frame: background, panel, then the texts on top.
 * CGame calls doLoop before the menu, whose buttons therefore lie above.
 */
#include "CInstructions.h"

#include "CGame.h"

CInstructions::CInstructions() {}

CInstructions::~CInstructions() {}

void CInstructions::doLoop(CGame* game, CGraphic* graphic) {
    graphic->drawBackground();
    game->menu.windowGUI.draw(5, 5, 635, 475, 1, 1, 1, WT_PLAIN, 0.8f, false);
    struct Line {
        const char* key;
        short x, y, spacing;
    };
    static const Line lines[] = {
        {"FACT1", 30, 21, 0},  {"FACT2", 30, 108, 0},  {"FACT3", 30, 180, 0},
        {"CTRL1", 30, 271, 2}, {"CTRL2", 390, 271, 2}, {"INFOTXT", 30, 359, 2},
    };
    CText& text = game->text;
    text.setTextParams(false, 0, 0, 0);
    for (const Line& l : lines) text.blitText(l.x, l.y, l.key, FONT_SMALL, l.spacing, 1, false);
    // The text settings are shared through game->text, so the black set above must not stay.
    text.setTextParamsDefault();
}
