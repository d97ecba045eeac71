// A whole run through the menus, as a player would make it: first start
// without settings, language, title, group, grid, a level played to its exit,
// next level, the in-game menu, the options with OK and with cancel, a group
// cleared, quit. Afterwards the two files hold exactly what the run did.
#include <gtest/gtest.h>

#include <functional>

#include "GameHarness.h"
#include "KInput.h"

namespace {

// Holding the right arrow key walks the three cells to the exit.
const char* kShortWalk = R"(title Short walk
start right
map
XXXXXXXXXXXXXXXXXXXX
X..................X
X.@..E.............X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
XXXXXXXXXXXXXXXXXXXX
)";

const int RIGHT = K_VK_RIGHT, RETURN_KEY = K_VK_RETURN, ESCAPE = K_VK_ESCAPE;

} // namespace

class WholeGameRun : public ::testing::Test {
protected:
    GameHarness h;

    void SetUp() override {
        if (!h.hasFile("files.pak")) GTEST_SKIP() << "no built data";
        h.writeLevels(kShortWalk);
    }

    CGame& g() { return *h.game; }

    // Runs frames until the condition holds (and no fade runs), at most max.
    bool until(const std::function<bool()>& cond, int max = 200) {
        for (int i = 0; i < max && !h.ended; ++i) {
            if (cond() && !g().transition.active) return true;
            h.frames(1);
        }
        return cond() && !g().transition.active;
    }
    bool inState(GameState s) {
        return until([&] { return g().getState() == s; });
    }
    // The centre of the open menu's button with this text key and action.
    void clickButton(const std::string& key, ButtonAction action) {
        for (CButton* b : g().menu.buttonList.buttons)
            if (b->textKey == key && b->action == action && b->visible) {
                h.click(static_cast<int>(b->x + b->width / 2), static_cast<int>(b->y + b->height / 2));
                return;
            }
        ADD_FAILURE() << "no button " << key << " with action " << action;
    }
    // Walks right until the exit spin has ended and the dialog is open.
    void walkToExit() {
        ktest::setKey(RIGHT, true);
        h.frames(60); // three cells of 16 ticks, then the spin starts
        ktest::setKey(RIGHT, false);
        ASSERT_TRUE(until([&] { return g().menu.menuState == MS_SOLVED; }, 200));
    }
};

TEST_F(WholeGameRun, FromFirstStartToQuit) {
    ASSERT_FALSE(h.hasFile("config.ini"));
    ASSERT_TRUE(h.start());
    ASSERT_EQ(g().getState(), GS_LANGUAGE);
    EXPECT_EQ(KInput::getMouseX(), 40);

    // Language choice: English.
    clickButton("ENG2", BA_ENGLISH);
    ASSERT_TRUE(inState(GS_TITLE));
    EXPECT_EQ(g().config.getLanguage(), LANG_ENGLISH);

    // Title, group choice (kids is highlighted), level grid (level 1 is).
    h.tap(RETURN_KEY);
    ASSERT_TRUE(inState(GS_GROUPCHOICE));
    h.tap(RETURN_KEY);
    ASSERT_TRUE(inState(GS_LEVELGRID));
    EXPECT_TRUE(g().kidsLevels);
    h.tap(RETURN_KEY);
    ASSERT_TRUE(inState(GS_PLAY));
    EXPECT_EQ(g().allLevels.currentLvNr(), 0);

    // Play the level to its exit; the first solve of the group.
    walkToExit();
    EXPECT_EQ(g().menuSolved.messageKey, "SOLV_1ST");
    EXPECT_TRUE(g().save.isSolved(0));

    // "Next level".
    h.tap(RETURN_KEY);
    ASSERT_TRUE(until([&] { return g().getState() == GS_PLAY && g().menu.menuState == MS_CLOSED; }));
    EXPECT_EQ(g().allLevels.currentLvNr(), 1);

    // One step, then undo it from the in-game menu.
    ktest::setKey(RIGHT, true);
    h.frames(10);
    ktest::setKey(RIGHT, false);
    h.frames(20);
    ASSERT_EQ(g().playLoop.player.x, 3);
    h.tap(ESCAPE);
    ASSERT_EQ(g().menu.menuState, MS_INGAME);
    clickButton("IG_UNDO", BA_UNDO);
    h.frames(30);
    EXPECT_EQ(g().menu.menuState, MS_CLOSED);
    EXPECT_EQ(g().playLoop.player.x, 2) << "back at the start";

    // Restart from the menu, then leave the level.
    ktest::setKey(RIGHT, true);
    h.frames(10);
    ktest::setKey(RIGHT, false);
    h.frames(20);
    h.tap(ESCAPE);
    clickButton("IG_REST", BA_RESTART);
    ASSERT_TRUE(until([&] { return g().getState() == GS_PLAY; }));
    EXPECT_EQ(g().playLoop.player.x, 2);
    h.tap(ESCAPE);
    clickButton("IG_EXIT", BA_EXITLEVEL);
    ASSERT_TRUE(inState(GS_LEVELGRID));
    EXPECT_TRUE(g().menu.menuState == MS_LEVELGRID && g().menu.buttonList.buttons[0]->showSolved);

    // Back to the title with Escape twice.
    h.tap(ESCAPE);
    ASSERT_TRUE(inState(GS_GROUPCHOICE));
    h.tap(ESCAPE);
    ASSERT_TRUE(inState(GS_TITLE));

    // Options: volume 50, arrows off, German; OK.
    clickButton("", BA_OPTIONS);
    ASSERT_TRUE(inState(GS_OPTIONS));
    h.click(245, 285);
    EXPECT_EQ(g().config.getVolSound_New(), 50);
    clickButton("OP_ARROWYES", BA_ARROWS);
    EXPECT_FALSE(g().config.getArrow_New());
    clickButton("GERM", BA_GERMAN);
    EXPECT_EQ(g().text.contents.getText("GOBACK"), "Zur\xFC" "ck") << "German shown at once";
    clickButton("OP_OK", BA_OPTIONS_OK);
    ASSERT_TRUE(inState(GS_TITLE));
    EXPECT_EQ(g().config.getLanguage(), LANG_GERMAN);
    EXPECT_EQ(g().config.getVolSound(), 50);
    EXPECT_FALSE(g().config.getArrow());

    // Options again: other values, then cancel drops them.
    clickButton("", BA_OPTIONS);
    ASSERT_TRUE(inState(GS_OPTIONS));
    EXPECT_FLOAT_EQ(g().menu.buttonList.buttons[3]->sliderValue, 50);
    h.click(150, 285);
    clickButton("OP_ARROWNO", BA_ARROWS);
    clickButton("ENGL", BA_ENGLISH);
    EXPECT_EQ(g().text.contents.getText("GOBACK"), "Back");
    clickButton("OP_CANC", BA_OPTIONS_CANCEL);
    ASSERT_TRUE(inState(GS_TITLE));
    EXPECT_EQ(g().text.contents.getText("GOBACK"), "Zur\xFC" "ck");
    EXPECT_EQ(g().config.getVolSound(), 50);
    EXPECT_EQ(ktest::sampleVolume(), 50) << "the committed volume is heard again";

    // Solve the first puzzle level, then clear the puzzle group.
    h.tap(RETURN_KEY);
    ASSERT_TRUE(inState(GS_GROUPCHOICE));
    clickButton("BPUZZLES", BA_PUZZLES);
    ASSERT_TRUE(inState(GS_LEVELGRID));
    EXPECT_FALSE(g().kidsLevels);
    h.tap(RETURN_KEY);
    ASSERT_TRUE(inState(GS_PLAY));
    EXPECT_EQ(g().allLevels.currentLvNr(), 20);
    walkToExit();
    EXPECT_TRUE(g().save.isSolved(20));
    h.tap(ESCAPE); // the dialog's back button to the puzzle grid
    ASSERT_TRUE(inState(GS_LEVELGRID));
    EXPECT_TRUE(g().menu.buttonList.buttons[0]->showSolved);
    clickButton("CLEAR", BA_CLEARQUESTION);
    ASSERT_TRUE(inState(GS_CLEARPROGRESS));
    clickButton("CLRYES", BA_CLEAR_YES);
    ASSERT_TRUE(inState(GS_LEVELGRID));
    EXPECT_FALSE(g().menu.buttonList.buttons[0]->showSolved);
    EXPECT_FALSE(g().save.isSolved(20));
    EXPECT_TRUE(g().save.isSolved(0));

    // Back to the title and quit there.
    h.tap(ESCAPE);
    ASSERT_TRUE(inState(GS_GROUPCHOICE));
    h.tap(ESCAPE);
    ASSERT_TRUE(inState(GS_TITLE));
    clickButton("", BA_QUIT);
    EXPECT_TRUE(h.ended);
    h.quit();

    EXPECT_EQ(h.readFile("config.ini"), "[OPTIONS]\nLanguage=G\nVolumeSound=50\nShowArrows=N\nFullscreen=N");
    EXPECT_EQ(h.readFile("save.dat"), "S" + std::string(99, 'U'));
}
