// The level-solved dialog: message, cheer, buttons and the mark.
#include "MenusFixture.h"

// Each test begins with a started game whose sounds are stopped.
class SolvedTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        startGame();
        stopSounds();
    }
    void solve(int from, int to) {
        for (int i = from; i <= to; ++i) game->save.setSolved(i, true);
    }
    void clearAll() {
        for (int i = 0; i < 40; ++i) game->save.setSolved(i, false);
    }
};

// Levels 0 to 19 and 20 to 39 form two groups. On a first solve the message follows how many of
// the level's group were solved before: 0 gives SOLV_1ST, 19 gives SOLV_STG (SOLV_ALL once all 40
// are done), and a count between gives count % 4 + 1, so 18 leads to SOLV_3.
TEST_F(SolvedTest, OutcomeTable) {
    struct Case {
        const char* what;
        int level;
        std::vector<int> solvedBefore;
        bool cheer;
        const char* message;
        std::vector<ButtonAction> actions; // in creation order
    };
    std::vector<int> allButLast, kidsButFive;
    for (int i = 0; i < 39; ++i) allButLast.push_back(i);
    for (int i = 0; i < 20; ++i)
        if (i != 5) kidsButFive.push_back(i);
    // The same list serves two rows: solving level 5 completes the group, while level 3 is already
    // in it and counts as a repeat.
    std::vector<int> nineteenWithLevel3 = kidsButFive;      // 19 solved, level 3 among them

    const Case cases[] = {
        {"last of all 40", 39, allButLast, true, "SOLV_ALL", {BA_TITLE}},
        {"last of its group", 5, kidsButFive, true, "SOLV_STG", {BA_GROUPCHOICE}},
        {"last puzzle of the group", 39, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38},
         true, "SOLV_STG", {BA_GROUPCHOICE}},
        {"first of its group", 7, {25, 30}, true, "SOLV_1ST", {BA_NEXTUNSOLVED, BA_KIDS}},
        {"first puzzle", 20, {0, 1}, true, "SOLV_1ST", {BA_NEXTUNSOLVED, BA_PUZZLES}},
        {"count 1", 4, {0}, true, "SOLV_2", {BA_NEXTUNSOLVED, BA_KIDS}},
        {"count 2", 4, {0, 1}, true, "SOLV_3", {BA_NEXTUNSOLVED, BA_KIDS}},
        {"count 3", 4, {0, 1, 2}, true, "SOLV_4", {BA_NEXTUNSOLVED, BA_KIDS}},
        {"count 4", 4, {0, 1, 2, 3}, true, "SOLV_1", {BA_NEXTUNSOLVED, BA_KIDS}},
        {"count 5", 9, {0, 1, 2, 3, 4}, true, "SOLV_2", {BA_NEXTUNSOLVED, BA_KIDS}},
        {"count 18", 19, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, true, "SOLV_3",
         {BA_NEXTUNSOLVED, BA_KIDS}},
        {"again, group count 1", 3, {3}, false, "SOLV_ALREADY", {BA_NEXTUNSOLVED, BA_KIDS}},
        {"again, group count 18", 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, false,
         "SOLV_ALREADY", {BA_NEXTUNSOLVED, BA_KIDS}},
        {"again, group count 19", 3, nineteenWithLevel3, false, "SOLV_ALREADY", {BA_KIDS}},
        {"again, all solved", 22, [] {
             std::vector<int> v;
             for (int i = 0; i < 40; ++i) v.push_back(i);
             return v;
         }(), false, "SOLV_ALREADY", {BA_PUZZLES}},
    };
    for (const Case& c : cases) {
        // Opening the dialog marks its level solved, so progress left by the previous row would
        // change this row's count.
        clearAll();
        for (int i : c.solvedBefore) game->save.setSolved(i, true);
        game->allLevels.setCurrentLv(c.level);
        game->kidsLevels = true; // the group comes from the level, not from here
        // The cheer of one row must not carry over into the played(7) check of the next.
        stopSounds();
        game->menuSolved.openMenuSolved(game);
        EXPECT_EQ(game->menuSolved.messageKey, c.message) << c.what;
        EXPECT_EQ(played(7), c.cheer) << c.what;
        EXPECT_TRUE(game->save.isSolved(c.level)) << c.what;
        EXPECT_EQ(game->menu.menuState, MS_SOLVED);
        // Stops the test on a size mismatch, so the loop below can't index past the buttons.
        ASSERT_EQ(buttons().size(), c.actions.size()) << c.what;
        for (size_t i = 0; i < c.actions.size(); ++i) EXPECT_EQ(buttons()[i]->action, c.actions[i]) << c.what;
    }
}

TEST_F(SolvedTest, SolvingAgainLeavesTheProgressUnchanged) {
    // Any "S" read from the file marks the progress changed, so start from a
    // file of "U" and put the earlier solve straight into the slot.
    delete game;
    // The file has to be in place before init loads the progress.
    fx::writeFile(dir + "/save.dat", std::string(100, 'U'));
    game = new CGame();
    game->init((dir + "/levels.dat").c_str());
    // Writing the slot bypasses setSolved, so the change flag stays clear, as the assertion below
    // confirms.
    game->save.slots[3] = 'S';
    ASSERT_FALSE(game->save.dirty);
    game->allLevels.setCurrentLv(3);
    game->menuSolved.openMenuSolved(game);
    EXPECT_EQ(game->menuSolved.messageKey, "SOLV_ALREADY");
    EXPECT_FALSE(game->save.dirty);
    // Level 4 is still unsolved, so the same call must now set the flag.
    game->allLevels.setCurrentLv(4);
    game->menuSolved.openMenuSolved(game);
    EXPECT_TRUE(game->save.dirty);
}

// The window stays centred on y 240 as it grows: its 5 by 5 corner pieces span 140 to 340 for the
// ordinary message and 75 to 405 when all levels are solved, and only the second shows the medal.
TEST_F(SolvedTest, DialogWindowMessageAndMedal) {
    game->allLevels.setCurrentLv(4);
    game->menuSolved.openMenuSolved(game);
    std::vector<ktest::DrawCall> calls = record([&] { game->menu.drawWindow(); });
    EXPECT_TRUE(fx::tileAt(calls, 100, 168, 105, 173, 140, 140));
    EXPECT_TRUE(fx::tileAt(calls, 135, 203, 140, 208, 495, 335));
    EXPECT_TRUE(fx::drawnAt(calls, "fonts2.png", 160, 160));
    EXPECT_FALSE(fx::tileAt(calls, 342, 140, 417, 215, 287, 165));
    for (const auto& d : fx::on(calls, "tiles.png")) EXPECT_FLOAT_EQ(d.blend, 0.96f);

    for (int i = 0; i < 39; ++i) game->save.setSolved(i, true);
    // Level 39 must be open when the dialog opens, or the solve would count as a repeat and give
    // SOLV_ALREADY.
    game->save.setSolved(39, false);
    game->allLevels.setCurrentLv(39);
    game->menuSolved.openMenuSolved(game);
    calls = record([&] { game->menu.drawWindow(); });
    EXPECT_TRUE(fx::tileAt(calls, 100, 168, 105, 173, 140, 75));
    EXPECT_TRUE(fx::tileAt(calls, 135, 203, 140, 208, 495, 400));
    EXPECT_TRUE(fx::drawnAt(calls, "fonts2.png", 160, 100));
    EXPECT_TRUE(fx::tileAt(calls, 342, 140, 417, 215, 287, 165)) << "the medal";
}
