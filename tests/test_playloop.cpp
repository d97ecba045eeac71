/*
 * Drives the play screen frame by frame with simulated keys and mouse buttons and checks when the
 * game advances, when menus open or close and how levels change. The fixture enters play before
 * each of its tests, and a test then sets input, runs frames and reads the player, menu or
 * transition.
 */
#include <gtest/gtest.h>

#include "KInput.h"

#include "PlayFixture.h"

namespace {

class PlayScreen : public PlayScreenInFolder {
protected:
    void SetUp() override {
        // False starts play without the built pictures; the tests here read game state and never
        // the screen.
        startPlay(false);
    }
};
} // namespace

TEST_F(PlayScreen, EnteringPlayPutsThePlayerOnTheLevelStart) {
    EXPECT_EQ(player().x, 2);
    EXPECT_EQ(player().y, 2);
    EXPECT_EQ(player().facing, PS_RIGHT);
    EXPECT_EQ(game->getGamespeed(), 1);
    EXPECT_EQ(game->nr_of_lvs(), 40);
}

TEST_F(PlayScreen, AFrameRunsAsManyTicksAsTheMoveSpeed) {
    frame(); // builds the click map
    ASSERT_TRUE(player().goToField(&board(), 2, 11));
    ASSERT_EQ(game->getGamespeed(), 10);
    frame(); // tick 1 turns the first mouse step into a step, 9 ticks walk it
    // Each tick walks 2 pixels, so 9 ticks give 18, and a 32-pixel cell takes 16 ticks.
    EXPECT_EQ(player().offsetY, 18);
    frame(); // ticks 11-20: the first cell is done at tick 17
    EXPECT_EQ(player().y, 3);
    EXPECT_EQ(player().offsetY, 6);
    // Nine cells need 1 + 9 * 16 = 145 ticks; these frames bring the total to 160.
    frames(14);
    EXPECT_EQ(player().y, 11);
    EXPECT_EQ(player().getState(), PS_IDLE);
    frame();
    EXPECT_EQ(game->getGamespeed(), 1); // back to one tick once idle
}

TEST_F(PlayScreen, NoTickRunsDuringAFadeOrWithAMenuOpen) {
    ktest::setKey(K_VK_DOWN, true);
    game->transition.startTrans(GS_PLAY);
    frame();
    EXPECT_EQ(player().getState(), PS_IDLE);

    game->transition.active = false;
    game->menu.openMenu(MS_INGAME);
    ktest::setKey(K_VK_R, true);
    frames(3);
    EXPECT_EQ(player().getState(), PS_IDLE);
    EXPECT_FALSE(game->transition.active); // R does nothing under a menu

    game->menu.closeMenu();
    // R must be up before the next frame, since without a menu it would start a restart fade and
    // hold the ticks again.
    ktest::releaseAllKeys();
    frame();
    ktest::setKey(K_VK_DOWN, true);
    frame();
    EXPECT_EQ(player().getState(), PS_DOWN);
}

TEST_F(PlayScreen, RightClickLeavesTheSolvedDialogOpen) {
    game->menu.openMenu(MS_SOLVED);
    ktest::setButtons(false, true);
    frames(2);
    EXPECT_EQ(game->menu.menuState, MS_SOLVED);
}

TEST_F(PlayScreen, MenuKeyOpensTheInGameMenuOnlyWhileIdle) {
    ktest::setKey(K_VK_DOWN, true);
    frames(3);
    // Pressed in mid-step and released again, the key must not be remembered and open the menu
    // later.
    ktest::setKey(K_VK_TAB, true);
    frames(3);
    ktest::setKey(K_VK_TAB, false);
    frames(10);
    EXPECT_EQ(game->menu.menuState, MS_CLOSED);
    ktest::setKey(K_VK_DOWN, false);
    // Longer than the 16 ticks of one cell, so the step under way can finish.
    frames(20);
    ASSERT_EQ(player().getState(), PS_IDLE);
    ktest::setKey(K_VK_TAB, true);
    frame();
    EXPECT_EQ(game->menu.menuState, MS_INGAME);
}

TEST_F(PlayScreen, NextAndPreviousLevelStayInTheStoreAndFadeIntoPlay) {
    const struct { int from; bool next; bool moved; int to; } cases[] = {
        {0, true, true, 1}, {39, true, false, 39}, {0, false, false, 0}, {39, false, true, 38}};
    for (const auto& c : cases) {
        game->allLevels.setCurrentLv(c.from);
        // Cleared for each case, so the check below sees a fade this call started. At either end
        // the level stays, but the fade into play still runs.
        game->transition.active = false;
        EXPECT_EQ(c.next ? game->goNextLv() : game->goPrevLv(), c.moved) << c.from << c.next;
        EXPECT_EQ(game->allLevels.currentLvNr(), c.to);
        EXPECT_TRUE(game->transition.active);
        EXPECT_EQ(game->transition.target, GS_PLAY);
    }
}

TEST(PlayScreenLabel, KidsAndPuzzleLevelsAreNumberedOneToTwenty) {
    const struct { int level; bool kids; const char* label; } cases[] = {
        {0, true, "K-01"},   {8, true, "K-09"},   {9, true, "K-10"},   {19, true, "K-20"},
        {20, false, "P-01"}, {28, false, "P-09"}, {29, false, "P-10"}, {39, false, "P-20"},
    };
    // Numbering restarts with the second group: level 28 becomes 28 - 19 = 9, padded to "P-09".
    for (const auto& c : cases) EXPECT_EQ(CPlayLoop::levelLabel(c.level, c.kids), c.label);
}
