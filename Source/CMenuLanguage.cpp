/*
 * Draws back to front, background, window, then heading, and afterwards puts the default text
 * style back for whatever is drawn next.
 */
#include "CMenuLanguage.h"

#include "CGame.h"

CMenuLanguage::CMenuLanguage() {}

CMenuLanguage::~CMenuLanguage() {}

void CMenuLanguage::doLoop(CGame* game, CGraphic* graphic) {
    graphic->drawBackground();
    game->menu.windowGUI.drawCentered(420, 300, 1, 1, 1, WT_PLAIN, 0.8f, false);
    game->text.setTextParams(false, 0, 0, 0);
    game->text.blitText(238, 130, "LANSEL", FONT_SMALL, 0, 1, false);
    game->text.setTextParamsDefault();
}
