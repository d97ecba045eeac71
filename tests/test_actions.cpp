// Button actions: effects, requested states, lock and the click.
#include "MenusFixture.h"

// Adds to MenuTest a way to fire one button action by itself: run() builds the situation, the
// action is processed, and requested() tells which state it asked for. No frames pass in between,
// so a requested change stays pending and the tests read the request, not its outcome.
class ActionTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // Set before the start so that the German texts hold it. Ten letters at 10 px make a label
        // of known width, from which LanguageOnTheOptionsScreen gets its offset of 38.
        german["OP_OK"] = "eeeeeeeeee"; // 100 px in the large font
        startGame();
        stopSounds();
    }
    // Runs one action from the given state with its menu open.
    bool run(ButtonAction a, GameState state, MenuState menu) {
        // The state is written directly instead of through goState(), so an action can be tried
        // from a state without the work of entering it. Edited option values set beforehand
        // therefore survive until the action runs.
        game->gameState = state;
        game->menu.openMenu(menu);
        // Drops the request of an earlier call; otherwise an action that asks for nothing would
        // seem to repeat the last one.
        game->transition.active = false;
        game->transition.target = GS_NONE;
        // Comes after openMenu() so that played(0) can only report a sound made by the action
        // itself.
        stopSounds();
        return game->processButtonAction(a);
    }
    // The target counts only while the transition is active, so a leftover target is not taken for
    // a request.
    GameState requested() { return game->transition.active ? game->transition.target : GS_NONE; }
};

TEST_F(ActionTest, StateChangesLocksAndClick) {
    struct Case {
        ButtonAction action;
        GameState from;
        MenuState menu;
        // GS_NONE means that no change is requested. A request for the state the game is already
        // in still counts: BA_RESTART goes from GS_PLAY to GS_PLAY, which a look at gameState
        // could not tell from doing nothing.
        GameState to;
        // Listed separately because it does not follow from the target: BA_RESUME and BA_UNDO
        // request no state and yet lock the menu.
        bool lock;
    } cases[] = {
        {BA_PLAY, GS_TITLE, MS_TITLE, GS_GROUPCHOICE, true},
        {BA_GROUPCHOICE, GS_LEVELGRID, MS_LEVELGRID, GS_GROUPCHOICE, true},
        {BA_OPTIONS, GS_TITLE, MS_TITLE, GS_OPTIONS, true},
        {BA_INSTRUCTIONS, GS_TITLE, MS_TITLE, GS_INSTRUCTIONS, true},
        {BA_PLAYLEVEL, GS_LEVELGRID, MS_LEVELGRID, GS_PLAY, true},
        {BA_TITLE, GS_INSTRUCTIONS, MS_INSTRUCTIONS, GS_TITLE, true},
        {BA_NEXTUNSOLVED, GS_PLAY, MS_SOLVED, GS_PLAY, true},
        {BA_OPTIONS_OK, GS_OPTIONS, MS_OPTIONS, GS_TITLE, true},
        {BA_OPTIONS_DEFAULT, GS_OPTIONS, MS_OPTIONS, GS_NONE, false},
        {BA_OPTIONS_CANCEL, GS_OPTIONS, MS_OPTIONS, GS_TITLE, true},
        {BA_CLEARQUESTION, GS_LEVELGRID, MS_LEVELGRID, GS_CLEARPROGRESS, true},
        {BA_CLEAR_YES, GS_CLEARPROGRESS, MS_CLEARPROGRESS, GS_LEVELGRID, true},
        {BA_CLEAR_NO, GS_CLEARPROGRESS, MS_CLEARPROGRESS, GS_LEVELGRID, true},
        {BA_KIDS, GS_GROUPCHOICE, MS_GROUPCHOICE, GS_LEVELGRID, true},
        {BA_PUZZLES, GS_GROUPCHOICE, MS_GROUPCHOICE, GS_LEVELGRID, true},
        {BA_RESUME, GS_PLAY, MS_INGAME, GS_NONE, true},
        {BA_UNDO, GS_PLAY, MS_INGAME, GS_NONE, true},
        {BA_RESTART, GS_PLAY, MS_INGAME, GS_PLAY, true},
        {BA_EXITLEVEL, GS_PLAY, MS_INGAME, GS_LEVELGRID, true},
        {BA_GERMAN, GS_LANGUAGE, MS_LANGUAGE, GS_TITLE, true},
        {BA_ENGLISH, GS_LANGUAGE, MS_LANGUAGE, GS_TITLE, true},
        {BA_GERMAN, GS_OPTIONS, MS_OPTIONS, GS_NONE, false},
        {BA_ENGLISH, GS_OPTIONS, MS_OPTIONS, GS_NONE, false},
        {BA_MUSICSLIDER, GS_OPTIONS, MS_OPTIONS, GS_NONE, false},
        {BA_SOUNDSLIDER, GS_OPTIONS, MS_OPTIONS, GS_NONE, false},
        {BA_ARROWS, GS_OPTIONS, MS_OPTIONS, GS_NONE, false},
        {BA_GUIDE_NEXT, GS_GROUPCHOICE, MS_GROUPCHOICE, GS_NONE, false},
        {BA_GUIDE_PREV, GS_GROUPCHOICE, MS_GROUPCHOICE, GS_NONE, false},
        {BA_CREDITS, GS_GROUPCHOICE, MS_GROUPCHOICE, GS_CREDITS, true},
    };
    // One game serves all rows, so the group, current level or language that a row leaves behind
    // carries into the next. Keep that in mind when adding or reordering rows.
    for (const Case& c : cases) {
        // BA_PLAYLEVEL takes its level from this 1-based button number, so it needs a valid one.
        game->menu.clickedParam = 1;
        EXPECT_FALSE(run(c.action, c.from, c.menu)) << "action " << c.action;
        EXPECT_EQ(requested(), c.to) << "action " << c.action;
        EXPECT_EQ(game->menu.locked, c.lock) << "action " << c.action;
        EXPECT_TRUE(played(0)) << "click for action " << c.action;
        EXPECT_EQ(game->gameState, c.from) << "the state changes only at the fade's midpoint";
    }
}

// BA_NONE must leave no trace, not even the click. BA_QUIT clicks and locks but requests no state:
// the true it returns is what sets it apart from the actions in the table above.
TEST_F(ActionTest, NothingAndQuit) {
    EXPECT_FALSE(run(BA_NONE, GS_TITLE, MS_TITLE));
    EXPECT_FALSE(played(0));
    EXPECT_FALSE(game->menu.locked);
    EXPECT_EQ(requested(), GS_NONE);

    EXPECT_TRUE(run(BA_QUIT, GS_TITLE, MS_TITLE));
    EXPECT_TRUE(played(0));
    EXPECT_TRUE(game->menu.locked);
    EXPECT_EQ(requested(), GS_NONE);
}

// The button number counts from 1 within the group, level numbers from 0 over both groups. Button
// 3 is thus level 3 - 1 = 2 for kids and 20 + 2 = 22 for puzzles.
TEST_F(ActionTest, ThirdLevelButtonInBothGroups) {
    for (bool kids : {true, false}) {
        game->kidsLevels = kids;
        game->menu.clickedParam = 3;
        run(BA_PLAYLEVEL, GS_LEVELGRID, MS_LEVELGRID);
        EXPECT_EQ(game->allLevels.currentLvNr(), kids ? 2 : 22);
    }
}

TEST_F(ActionTest, NextUnsolvedOrTheGridWhenNothingIsLeft) {
    game->allLevels.setCurrentLv(5);
    game->save.setSolved(5, true);
    run(BA_NEXTUNSOLVED, GS_PLAY, MS_SOLVED);
    EXPECT_EQ(requested(), GS_PLAY);
    // Level 6, not 0, shows that the search goes on from the current level, as nothing here marks
    // level 0 solved.
    EXPECT_EQ(game->allLevels.currentLvNr(), 6);

    // Solves levels 0 to 19, the first group only. The grid is then requested because the search
    // does not run on into level 20 and the second group.
    for (int i = 0; i < 20; ++i) game->save.setSolved(i, true);
    run(BA_NEXTUNSOLVED, GS_PLAY, MS_SOLVED);
    EXPECT_EQ(requested(), GS_LEVELGRID);
    // A search that finds nothing must leave the current level as it was.
    EXPECT_EQ(game->allLevels.currentLvNr(), 6);
}

// Clearing concerns the chosen group alone. With puzzles chosen, level 23 (20 + 3) loses its mark
// while level 3 of the kids group keeps it.
TEST_F(ActionTest, GroupChoiceAndClearing) {
    run(BA_PUZZLES, GS_GROUPCHOICE, MS_GROUPCHOICE);
    EXPECT_FALSE(game->kidsLevels);
    game->save.setSolved(3, true);
    game->save.setSolved(23, true);
    run(BA_CLEAR_YES, GS_CLEARPROGRESS, MS_CLEARPROGRESS);
    EXPECT_TRUE(game->save.isSolved(3));
    EXPECT_FALSE(game->save.isSolved(23));
    run(BA_KIDS, GS_GROUPCHOICE, MS_GROUPCHOICE);
    EXPECT_TRUE(game->kidsLevels);
    // Kids is the chosen group now, so a "no" that cleared by mistake would wipe level 3.
    run(BA_CLEAR_NO, GS_CLEARPROGRESS, MS_CLEARPROGRESS);
    EXPECT_TRUE(game->save.isSolved(3));
}

TEST_F(ActionTest, InGameMenuClosesAndParksThePointer) {
    for (ButtonAction a : {BA_RESUME, BA_UNDO, BA_RESTART, BA_EXITLEVEL}) {
        // Moves the pointer back out of the corner, where the previous round may have left it;
        // BA_EXITLEVEL would otherwise seem to park it too.
        pointer(100, 100);
        run(a, GS_PLAY, MS_INGAME);
        EXPECT_EQ(game->menu.menuState, MS_CLOSED) << a;
        EXPECT_TRUE(buttons().empty());
        const bool corner = a != BA_EXITLEVEL;
        // Compares two truths, so for BA_EXITLEVEL it demands that the pointer is not in the
        // corner.
        EXPECT_EQ(KInput::getMouseX() == 640 && KInput::getMouseY() == 480, corner) << a;
    }
}

TEST_F(ActionTest, OptionsDefaultsArrowsAndSlider) {
    game->goState(GS_TITLE); // edited copies = committed values
    game->config.setVolSound_New(30);
    game->config.setArrow_New(false);
    // Commits 30 and "no arrows", both unlike the defaults of 80 and "arrows", so the checks below
    // can tell committed, edited and default values apart.
    game->config.useNewValues();
    game->goState(GS_OPTIONS);
    ASSERT_NE(button("OP_ARROWNO"), nullptr);

    // Called without run(), which would open the menu anew; the point is that the buttons already
    // on screen change.
    game->processButtonAction(BA_ARROWS);
    EXPECT_TRUE(game->config.getArrow_New());
    EXPECT_NE(button("OP_ARROWYES"), nullptr);
    game->processButtonAction(BA_ARROWS);
    EXPECT_FALSE(game->config.getArrow_New());
    EXPECT_NE(button("OP_ARROWNO"), nullptr) << "twice restores setting and text";
    EXPECT_FALSE(game->config.getArrow()) << "nothing committed";

    game->menu.lastSliderValue = 42.9f;
    game->processButtonAction(BA_SOUNDSLIDER);
    // The fraction is cut off, not rounded: 42.9 gives 42, where rounding would give 43.
    EXPECT_EQ(game->config.getVolSound_New(), 42);
    EXPECT_EQ(ktest::sampleVolume(), 42) << "heard at once";

    game->config.setLanguage_New(LANG_GERMAN);
    game->processButtonAction(BA_OPTIONS_DEFAULT);
    EXPECT_EQ(game->config.getVolSound_New(), 80);
    // The slider on the open menu has to follow the value, or it would go on showing the old
    // volume.
    EXPECT_FLOAT_EQ(buttons()[3]->sliderValue, 80);
    EXPECT_TRUE(game->config.getArrow_New());
    EXPECT_NE(button("OP_ARROWYES"), nullptr);
    EXPECT_FALSE(game->menu.locked);
    EXPECT_EQ(game->config.getVolSound(), 30) << "nothing committed";
}

TEST_F(ActionTest, LanguageOnTheOptionsScreen) {
    game->goState(GS_TITLE);
    game->goState(GS_OPTIONS);
    const float englishOffset = button("OP_OK")->textOffsetX;
    game->processButtonAction(BA_GERMAN);
    EXPECT_FLOAT_EQ(button("OP_OK")->textOffsetX, 38) << "shown in German at once, recentred";
    // Guards the check above: if the English text had the same offset, 38 would prove nothing
    // about recentring.
    EXPECT_NE(englishOffset, 38);
    EXPECT_EQ(game->text.contents.getText("HELP"), "abab");
    EXPECT_EQ(game->config.getLanguage(), LANG_ENGLISH) << "only the edited copy changes";
    EXPECT_FALSE(game->menu.locked);
    EXPECT_EQ(requested(), GS_NONE);

    // German again: nothing changes but the click.
    button("OP_OK")->textOffsetX = 1;
    stopSounds();
    game->processButtonAction(BA_GERMAN);
    // The 1 is a marker. Laying out the texts again would overwrite it with 38, so its survival
    // shows that the repeated choice was skipped.
    EXPECT_FLOAT_EQ(button("OP_OK")->textOffsetX, 1);
    EXPECT_TRUE(played(0));

    // Defaults make the edited language English but keep the texts shown.
    game->processButtonAction(BA_OPTIONS_DEFAULT);
    EXPECT_EQ(game->text.contents.getText("HELP"), "abab");

    game->processButtonAction(BA_OPTIONS_CANCEL);
    EXPECT_EQ(game->text.contents.getText("HELP"), "ab") << "cancel reloads the committed language";
}

// Here the choice is committed at once, unlike on the options screen, where getLanguage() keeps
// its old value until OK.
TEST_F(ActionTest, LanguageOnTheFirstStartScreen) {
    run(BA_GERMAN, GS_LANGUAGE, MS_LANGUAGE);
    EXPECT_EQ(game->config.getLanguage(), LANG_GERMAN);
    EXPECT_EQ(game->text.contents.getText("HELP"), "abab");
}

TEST_F(ActionTest, OkCommitsAndReloadsTheTexts) {
    game->goState(GS_TITLE);
    // The edits come after goState(GS_TITLE), which sets the edited copies back to the committed
    // values and would undo them.
    game->config.setLanguage_New(LANG_GERMAN);
    game->config.setVolSound_New(55);
    run(BA_OPTIONS_OK, GS_OPTIONS, MS_OPTIONS);
    EXPECT_EQ(game->config.getLanguage(), LANG_GERMAN);
    EXPECT_EQ(game->config.getVolSound(), 55);
    EXPECT_EQ(game->text.contents.getText("HELP"), "abab");
}

TEST_F(ActionTest, WebLinksOpenTheSitesPages) {
    // The site's scheme and host come from the build; the path and query
    // are the game's.
    const std::string path = "/FromTandrel.php?goto=";
    std::string site;
    struct Case {
        ButtonAction action;
        const char* lang; // settings' language letter; "" for none chosen
        const char* page;
    } cases[] = {
        {BA_LINK_MAIN, "E", "mainEN"},       {BA_LINK_MAIN, "G", "mainDE"},    {BA_LINK_MAIN, "", "mainEN"},
        {BA_LINK_PARTNER1, "G", "kestrova"}, {BA_LINK_PARTNER2, "E", "dunmarragames"},
        {BA_LINK_HINTS, "E", "hintsEN"},     {BA_LINK_HINTS, "G", "hintsDE"},
    };
    for (const Case& c : cases) {
        delete game;
        // Cleared before the restart so that a start that fails leaves no pointer to the deleted
        // game. A new game is needed for each case because the language comes from the settings
        // file.
        game = nullptr;
        startGame(std::string("[OPTIONS]\nLanguage=") + c.lang);
        ktest::launchedURLs().clear();
        EXPECT_FALSE(run(c.action, GS_GROUPCHOICE, MS_GROUPCHOICE));
        ASSERT_EQ(ktest::launchedURLs().size(), 1u);
        const std::string url = ktest::launchedURLs()[0];
        const size_t at = url.find(path);
        ASSERT_NE(at, std::string::npos) << url;
        // Takes all that follows the path, so extra text after the page name fails as well.
        EXPECT_EQ(url.substr(at + path.size()), c.page);
        EXPECT_EQ(url.compare(0, 4, "http"), 0) << url;
        // The first case supplies the site, and the later ones are compared with it, so the test
        // needs no address of its own.
        if (site.empty()) site = url.substr(0, at);
        EXPECT_EQ(url.substr(0, at), site) << "one site for every link";
        EXPECT_FALSE(game->menu.locked) << "the menu stays usable";
        EXPECT_EQ(requested(), GS_NONE);
        EXPECT_TRUE(played(0));
    }
}
