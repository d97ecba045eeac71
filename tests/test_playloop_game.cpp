// A whole run in the headless harness, by keys alone: from the title through
// the group choice and the level grid into the pond-and-door level, solved by
// holding the right arrow key; then Q ends the run and "save.dat" holds the
// level's solved mark.
#include <gtest/gtest.h>

#include "DevLevel.h"
#include "KInput.h"
#include "PlayFixture.h"

namespace {

class WholeGame : public GameInFolder {};
} // namespace

TEST_F(WholeGame, TitleToExitByKeysMarksTheLevelSolved) {
    const bool pictures = testfs::exists(std::string(TANDREL_DATA_DIR) + "/files.pak");
    startGame(pondAndDoorLevel(), "[OPTIONS]\nLanguage=E\n", pictures);
    ASSERT_EQ(game->getState(), GS_TITLE);
    ktest::setMouse(700, 100);

    // Return presses the highlighted button of each menu in turn: play on the
    // title, the kids levels, then level 1 of the grid.
    const GameState menus[] = {GS_TITLE, GS_GROUPCHOICE, GS_LEVELGRID};
    int nextMenu = 0;
    bool returnDown = false, sank = false, turned = false, solved = false, ended = false;
    int frame = 0;
    for (; frame < 3000 && !ended; frame++) {
        const bool settled = !game->transition.active && !game->menu.locked;
        if (returnDown) {
            ktest::setKey(K_VK_RETURN, false);
            returnDown = false;
        } else if (nextMenu < 3 && settled && game->getState() == menus[nextMenu]) {
            ktest::setKey(K_VK_RETURN, true);
            returnDown = true;
            nextMenu++;
        }
        if (game->getState() == GS_PLAY && !game->transition.active) {
            ktest::setKey(K_VK_RIGHT, game->menu.menuState == MS_CLOSED);
            sank |= board().moveBlock.state == PS_SINKING;
            turned |= board().moveDoor.isActive();
            if (game->menu.menuState == MS_SOLVED && !solved) {
                solved = true;
                EXPECT_EQ(player().getState(), PS_EXIT);
                EXPECT_TRUE(game->save.isSolved(0));
                ktest::setKey(K_VK_Q, true);
            }
        }
        ended = game->loopApp();
    }
    EXPECT_TRUE(ended) << "the run did not end; state " << game->getState() << " after " << frame
                       << " frames";
    EXPECT_TRUE(sank) << "no block sank";
    EXPECT_TRUE(turned) << "no door turned";
    ASSERT_TRUE(solved) << "the level was not solved";

    quitGame(); // the end of the run writes the progress
    const std::string save = h.readFile("save.dat");
    ASSERT_EQ(save.size(), 100u);
    EXPECT_EQ(save[0], 'S');
    EXPECT_EQ(save.find('S', 1), std::string::npos);
}
