// The highlight of the open menu: selection keys, pointer, shortcuts.
#include "MenusFixture.h"

// The tests here query the button list of the open menu directly, without doMenu, so the return
// value, highlight, sound and pointer position of a single query can be checked apart from the
// frame step.
class SelectionTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        startIdle();
    }
    CButtonList& list() { return game->menu.buttonList; }
    // One fresh press of an engine key, seen by the next query.
    bool keys(int engineKey) {
        // Clearing first makes the press a new one, and the release after the query lets the same
        // key count again in the next call. Sounds are stopped so that played(1) afterwards speaks
        // for this step alone.
        clearInput();
        stopSounds();
        ktest::setKey(engineKey, true);
        const bool r = list().selectButtonWithKeys();
        ktest::setKey(engineKey, false);
        return r;
    }
    std::string highlit() {
        // findHighlitButton gives null without a highlight; the word "none" keeps the comparison
        // with text keys possible in that case.
        CButton* b = list().findHighlitButton();
        return b ? b->textKey : std::string("none");
    }
};

const int DOWN = 2, UP = 1, RIGHT = 3, LEFT = 0, ESCAPE = 24;

// This menu opens without a highlight, and the keys need one to start from. They return false and
// stay silent until the pointer has chosen a button.
TEST_F(SelectionTest, LanguageChoiceIgnoresKeysUntilThePointerHighlights) {
    game->menu.openMenu(MS_LANGUAGE);
    for (int k : {DOWN, UP}) {
        EXPECT_FALSE(keys(k));
        EXPECT_EQ(highlit(), "none");
        EXPECT_FALSE(played(1));
    }
    pointer(320, 240); // over "ENG2" (215, 220, 210 x 40)
    ASSERT_NE(list().selectButtonWithMouse(), nullptr);
    EXPECT_FALSE(played(1)) << "the first highlight is silent";
    EXPECT_TRUE(keys(DOWN));
    EXPECT_EQ(highlit(), "GER2");
    EXPECT_TRUE(played(1));
}

// With one button the step leads back to where it began, yet it counts as a selection: it returns
// true, plays the sound and moves the pointer to the centre, 360 + 120 / 2 = 420 and 280 + 40 / 2
// = 300.
TEST_F(SelectionTest, SingleButtonKeepsTheHighlight) {
    game->menuSolved.backToGroups = true;
    game->menuSolved.backToTitle = game->menuSolved.nextLevel = game->menuSolved.backToGrid = false;
    game->menu.openMenu(MS_SOLVED);
    ASSERT_EQ(buttons().size(), 1u);
    pointer(0, 0);
    EXPECT_TRUE(keys(DOWN));
    EXPECT_TRUE(buttons()[0]->highlighted);
    EXPECT_EQ(KInput::getMouseX(), 420);
    EXPECT_EQ(KInput::getMouseY(), 300);
    EXPECT_TRUE(played(1));
}

// Right steps forward like Down and Left steps back like Up. Each step starts from the highlight
// the one before left, so the order of the table matters: Up from the first button wraps to the
// last, and Down returns.
TEST_F(SelectionTest, KeysWrapBothWays) {
    game->menu.openMenu(MS_INGAME);
    ASSERT_EQ(highlit(), "IG_BACK");
    struct Step {
        int key;
        const char* to;
    } steps[] = {{UP, "IG_EXIT"}, {DOWN, "IG_BACK"}, {RIGHT, "IG_UNDO"}, {LEFT, "IG_BACK"}, {LEFT, "IG_EXIT"}};
    for (const Step& s : steps) {
        EXPECT_TRUE(keys(s.key));
        EXPECT_EQ(highlit(), s.to);
        EXPECT_TRUE(played(1));
        CButton* b = list().findHighlitButton();
        // The pointer has to follow the highlight. Left over another button, it would take the
        // highlight back at the next pointer query.
        EXPECT_EQ(KInput::getMouseX(), static_cast<int>(b->x + b->width / 2));
        EXPECT_EQ(KInput::getMouseY(), static_cast<int>(b->y + b->height / 2));
    }
    int highlighted = 0;
    for (CButton* b : buttons()) highlighted += b->highlighted;
    EXPECT_EQ(highlighted, 1);
}

TEST_F(SelectionTest, DownWinsOverUpInOneFrame) {
    game->menu.openMenu(MS_INGAME);
    clearInput();
    ktest::setKey(DOWN, true);
    ktest::setKey(UP, true);
    EXPECT_TRUE(list().selectButtonWithKeys());
    EXPECT_EQ(highlit(), "IG_UNDO");
    // Down has already been read, so Up is the only new press left for the second query, and it
    // steps back from IG_UNDO.
    ktest::setKey(DOWN, false);
    EXPECT_TRUE(list().selectButtonWithKeys()) << "Up was not read in that frame, so it is still new";
    EXPECT_EQ(highlit(), "IG_BACK");
}

TEST_F(SelectionTest, HiddenButtonsSkippedByKeysIgnoredByPointerPressedByShortcut) {
    game->menu.openMenu(MS_GROUPCHOICE); // page 1: "VBLEFT" and "VBCREDITS" hidden
    CButton* help = button("HELP");
    // The highlight is set by hand, so the old one must go first, or two buttons would hold it and
    // the starting point would be unclear.
    for (CButton* b : buttons()) b->highlighted = false;
    help->highlighted = true;
    const char* order[] = {"VBRIGHT", "INFOBUT", "BKIDS"};
    for (const char* key : order) {
        EXPECT_TRUE(keys(DOWN));
        EXPECT_EQ(highlit(), key);
    }
    EXPECT_TRUE(keys(UP));
    EXPECT_EQ(highlit(), "INFOBUT");

    CButton* left = button("VBLEFT");
    ASSERT_FALSE(left->visible);
    pointer(static_cast<int>(left->x + 2), static_cast<int>(left->y + 2));
    EXPECT_EQ(list().selectButtonWithMouse(), nullptr);
    EXPECT_EQ(highlit(), "INFOBUT");

    // Visibility matters to keys and pointer only: the shortcut query still returns a hidden
    // button.
    button("GOBACK")->visible = false;
    clearInput();
    ktest::setKey(ESCAPE, true);
    EXPECT_EQ(list().shortCutPressed(), button("GOBACK"));
}

TEST_F(SelectionTest, PointerHighlightsFirstButtonUnderItAndKeepsTheLast) {
    list().clearButtons();
    // The two buttons share x 150 to 200. At 160 the one added first wins; 240 lies only in the
    // second.
    CButton* a = list().addButton(BA_OPTIONS_OK, 100, 100, "OP_OK", 100, 40, true, false);
    CButton* b = list().addButton(BA_OPTIONS_CANCEL, 150, 100, "OP_CANC", 100, 40, true, false);
    pointer(160, 120); // over both
    // A different icon is set beforehand, so that the query's return to icon 0 can be seen.
    game->mouseControl.setIcon(static_cast<CMouseControl::MouseIcon>(1));
    EXPECT_EQ(list().selectButtonWithMouse(), a);
    EXPECT_EQ(static_cast<int>(game->mouseControl.getIcon()), 0);
    EXPECT_FALSE(played(1)) << "first highlight of the menu";
    pointer(240, 120);
    EXPECT_EQ(list().selectButtonWithMouse(), b);
    EXPECT_TRUE(a->highlighted == false && b->highlighted);
    EXPECT_TRUE(played(1));
    stopSounds();
    EXPECT_EQ(list().selectButtonWithMouse(), b);
    EXPECT_FALSE(played(1)) << "staying on a button is silent";
    pointer(500, 400);
    EXPECT_EQ(list().selectButtonWithMouse(), nullptr);
    EXPECT_TRUE(b->highlighted) << "off all buttons the last highlight stays";
}

// The matching shortcut is the second one of the first button, so its whole shortcut list has to
// be searched. The query reads the press, which is why the other button does not get it on the
// next call.
TEST_F(SelectionTest, SharedShortcutPressesTheFirstOnly) {
    list().clearButtons();
    CButton* a = list().addButton(BA_OPTIONS_OK, 0, 0, "OP_OK", 100, 40, true, false);
    a->setNextShortCut(IK_RESTART);
    a->setNextShortCut(IK_BACK);
    CButton* b = list().addButton(BA_OPTIONS_CANCEL, 0, 50, "OP_CANC", 100, 40, true, false);
    b->setNextShortCut(IK_BACK);
    clearInput();
    ktest::setKey(ESCAPE, true);
    EXPECT_EQ(list().shortCutPressed(), a);
    EXPECT_EQ(list().shortCutPressed(), nullptr) << "a held key is not pressed again";
}

TEST_F(SelectionTest, ChangeButtonRelabelsEveryButtonOfTheAction) {
    list().clearButtons();
    CButton* a = list().addButton(BA_ARROWS, 0, 0, "OP_ARROWYES", 60, 33, false, false);
    CButton* b = list().addButton(BA_ARROWS, 0, 40, "OP_ARROWYES", 60, 33, true, false);
    CButton* c = list().addButton(BA_ENGLISH, 0, 80, "ENGL", 60, 33, false, false);
    const float offset = b->textOffsetX;
    // The first argument picks the buttons by action, so both BA_ARROWS entries change and the
    // BA_ENGLISH one keeps its text.
    list().changeButton(BA_ARROWS, BA_ARROWS, "OP_ARROWNO");
    EXPECT_EQ(a->textKey, "OP_ARROWNO");
    EXPECT_EQ(b->textKey, "OP_ARROWNO");
    EXPECT_FLOAT_EQ(b->textOffsetX, offset) << "offsets are kept";
    EXPECT_EQ(c->textKey, "ENGL");
    // No button has this action, so there is nothing to set and the result is false; an unknown
    // text key likewise gives null.
    EXPECT_FALSE(list().setSliderValue(BA_MUSICSLIDER, 10));
    EXPECT_EQ(list().getButton("nothing"), nullptr);
}
