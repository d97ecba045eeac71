/*
 * Draws the background, the window and two text lines, back to front; game->kidsLevels picks the
 * upper line, and nothing is kept between calls.
 */
#include "CLevelMenu.h"

#include "CGame.h"

CLevelMenu::CLevelMenu() {}

CLevelMenu::~CLevelMenu() {}

void CLevelMenu::doLoop(CGame* game, CGraphic* graphic) {
    graphic->drawBackground();
    game->menu.windowGUI.drawCentered(500, 420, 1, 1, 1, WT_PLAIN, 0.8f, false);
    CText& text = game->text;
    text.setTextParams(false, 0, 0, 0);
    text.blitText(125, 55, game->kidsLevels ? "LVKID" : "LVPUZ", FONT_SMALL, 5, 1, false);
    text.blitText(125, 90, "LVSELECT", FONT_SMALL, 5, 1, false);
}
