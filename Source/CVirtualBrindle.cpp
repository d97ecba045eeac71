/*
 * Pages through the guide's speech and draws it with the portrait and the progress window. page,
 * from 1 to pageCount, is the shared state: nextMsg changes it and sets the links' visibility,
 * while drawBrindle uses it for the small windows behind the arrows and for the text keys.
 * Positions are derived from the menu's rectangle, so the panel follows the menu.
 */
#include "CVirtualBrindle.h"

#include <string>

#include "CGame.h"
#include "KGraphic.h"

CVirtualBrindle::CVirtualBrindle() : page(1), pageCount(5) {}

CVirtualBrindle::~CVirtualBrindle() {}

// At either end page stays as it is, but the links are still set to match it. The list is used
// unchecked and must not be null.
void CVirtualBrindle::nextMsg(CButtonList* list, bool back) {
    if (back) {
        if (page > 1) --page;
    } else {
        if (page < pageCount) ++page;
    }
    list->setVisible("INFOBUT", page == 1);
    list->setVisible("VBLEFT", page > 1);
    list->setVisible("VBRIGHT", page < pageCount);
    list->setVisible("VBCREDITS", page == pageCount);
}

namespace {
void panelWindow(CMenu* menu, int x1, int y1, int x2, int y2) {
    menu->windowGUI.draw(static_cast<short>(x1), static_cast<short>(y1), static_cast<short>(x2),
                         static_cast<short>(y2), 1, 1, 1, WT_PLAIN, 0.8f, false);
}
} // namespace

void CVirtualBrindle::drawBrindle(CMenu* menu) {
    const short X = menu->menuX, Y = menu->menuY;
    const short B = static_cast<short>(menu->menuY + menu->menuHeight);
    const short R = static_cast<short>(menu->menuX + menu->menuWidth);
    // The panel reaches 195 past the menu's right edge, in line with the right side of the
    // progress window.
    panelWindow(menu, X, B + 20, R + 195, B + 110);
    // These two windows appear under the same conditions as VBLEFT and VBRIGHT in nextMsg, so a
    // change to one needs the other.
    if (page > 1) panelWindow(menu, X - 39, B + 76, X - 5, B + 110);
    if (page < pageCount) panelWindow(menu, R + 200, B + 76, R + 234, B + 110);
    drawAvatar(menu, static_cast<short>(X + 7), static_cast<short>(B + 27));
    drawSpeech(menu, static_cast<short>(page), static_cast<short>(X + 67), static_cast<short>(B + 29));
    drawSolved(menu, static_cast<short>(R + 20), Y, static_cast<short>(R + 195), B);
}

void CVirtualBrindle::drawAvatar(CMenu* menu, short x, short y) {
    KGraphic* tiles = menu->game->graphic.images.getImage(static_cast<CImages::ImageName>(0));
    if (!tiles) return;
    tiles->blitRect(153, 157, 203, 207, x, y);
}

void CVirtualBrindle::drawSpeech(CMenu* menu, short, short x, short y) {
    CText& text = menu->game->text;
    text.setTextParams(false, 0, 0, 0);
    std::string keys[3] = {"VB1.1", "VB1.2", "VB1.3"};
    for (int i = 0; i < 3; ++i) {
        // Character 2 is the page digit: on page 3 "VB1.2" becomes "VB3.2". One character is
        // replaced, so this works for pages 1 to 9.
        keys[i][2] = static_cast<char>(48 + page);
        text.blitText(x, static_cast<short>(y + 25 * i), keys[i], FONT_SMALL, 5, 1, false);
    }
    text.setTextParamsDefault();
}

void CVirtualBrindle::drawSolved(CMenu* menu, short x1, short y1, short x2, short y2) {
    CGame* game = menu->game;
    CText& text = game->text;
    panelWindow(menu, x1, y1, x2, y2);
    const int kids = game->save.howManyKids();
    const int puzzles = game->save.howManyPuzzles();
    const short tx = static_cast<short>(x1 + 15);

    // Up to 39 solved in total the two counts are shown; from 40 on the medal view replaces them.
    if (kids + puzzles <= 39) {
        // A count, then "of ..." right after its drawn width.
        auto count = [&](int n, short y) {
            std::string digits;
            text.contents.intToString(n, digits);
            // The returned width places the next text: "12" is 8 + 2 + 8 + 2 = 20 wide, so
            // "SOLV_OF" starts at tx + 32.
            const short w = text.blitString(tx, y, digits, FONT_SMALL, 5, 1, false);
            text.blitText(static_cast<short>(tx + w + 12), y, "SOLV_OF", FONT_SMALL, 5, 1, false);
        };
        text.setTextParams(false, 0, 0, 0);
        text.blitText(tx, static_cast<short>(y1 + 12), "SOLVED1", FONT_SMALL, 5, 1, false);
        text.blitText(tx, static_cast<short>(y1 + 52), "SOLVED2", FONT_SMALL, 5, 1, false);
        // The headings are tinted black and the counts use the default tint, hence the switching
        // back and forth.
        text.setTextParamsDefault();
        count(kids, static_cast<short>(y1 + 78));
        text.setTextParams(false, 0, 0, 0);
        text.blitText(tx, static_cast<short>(y1 + 158), "SOLVED3", FONT_SMALL, 5, 1, false);
        text.setTextParamsDefault();
        count(puzzles, static_cast<short>(y1 + 184));
    } else {
        text.setTextParams(false, 0, 0, 0);
        text.blitText(static_cast<short>(x1 + 44), static_cast<short>(y1 + 12), "SOLVALL1", FONT_SMALL, 5, 1, false);
        game->graphic.drawMedal(static_cast<short>(x1 + 50), static_cast<short>(y1 + 52));
        text.blitText(static_cast<short>(x1 + 12), static_cast<short>(y1 + 147), "SOLVALL2", FONT_SMALL, 5, 1,
                      false);
    }
    text.setTextParams(false, 0, 0, 0);
    text.blitText(tx, static_cast<short>(y2 - 63), "SOLVEDH", FONT_SMALL, 5, 1, false);
    // The tint outlasts this call, so leaving it black would darken later texts.
    text.setTextParamsDefault();
}
