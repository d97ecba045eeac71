/*
 * Chooses what to say and offer when a level is finished, then draws it. openMenuSolved sets
 * messageKey and the four flags and switches the menu to MS_SOLVED; CMenu::drawWindow calls draw
 * while that state lasts. The key also picks the layout, as SOLV_ALL gets the taller window with
 * the medal.
 */
#include "CMenuSolved.h"

#include "CGame.h"

CMenuSolved::CMenuSolved()
    : backToTitle(false), nextLevel(false), backToGrid(false), backToGroups(false), messageKey("UNKOWN") {}

CMenuSolved::~CMenuSolved() {}

void CMenuSolved::openMenuSolved(CGame* game) {
    backToTitle = nextLevel = backToGrid = backToGroups = false;
    const int level = game->allLevels.currentLvNr();
    const bool solvedBefore = game->save.isSolved(level);
    const int kids = game->save.howManyKids();
    const int puzzles = game->save.howManyPuzzles();
    // Levels up to 19 count towards the kids group, higher ones towards the puzzles. On a first
    // solve the count leaves this level out, so 19 means it is the twentieth.
    const int group = level > 19 ? puzzles : kids;

    if (solvedBefore) {
        messageKey = "SOLV_ALREADY";
        backToGrid = true;
        nextLevel = group <= 18;
    } else {
        game->sound.playSound(static_cast<CSound::EnumSounds>(7));
        if (kids + puzzles == 39) {
            messageKey = "SOLV_ALL";
            backToTitle = true;
        } else if (group == 19) {
            messageKey = "SOLV_STG";
            backToGroups = true;
        } else if (group == 0) {
            messageKey = "SOLV_1ST";
            nextLevel = backToGrid = true;
        } else {
            messageKey = "SOLV_";
            // Cycles through SOLV_1 to SOLV_4: 5 solved before gives 5 % 4 = 1 and so SOLV_2.
            messageKey += static_cast<char>('1' + group % 4);
            nextLevel = backToGrid = true;
        }
    }
    // Recorded only now, because the choices above need the progress without this level.
    game->save.setSolved(level, true);
    game->menu.openMenu(MS_SOLVED);
}

void CMenuSolved::draw(CGame* game) {
    if (messageKey == "SOLV_ALL") {
        drawAllSolved(game);
        return;
    }
    game->menu.windowGUI.drawCentered(360, 200, 1, 1, 1, WT_PLAIN, 0.96f, false);
    game->text.setTextParams(false, 0, 0, 0);
    game->text.blitText(160, 160, messageKey, FONT_SMALL, 5, 1, false);
}

void CMenuSolved::drawAllSolved(CGame* game) {
    game->menu.windowGUI.drawCentered(360, 330, 1, 1, 1, WT_PLAIN, 0.96f, false);
    game->text.setTextParams(false, 0, 0, 0);
    game->text.blitText(160, 100, messageKey, FONT_SMALL, 5, 1, false);
    game->graphic.drawMedal(287, 165);
}
