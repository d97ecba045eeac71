// The menu controller's frame step: press order, lock, windows, ESC button.
#include "MenusFixture.h"

// The fixture starts an idle game on top of the base set-up, so the tests open the menus they need
// and call doMenu, checkESCButton or the draw methods directly, one call standing for one frame.
// Input is cleared after openMenu and set after that, so only the input of the current step is
// seen.
class ControllerTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        startIdle();
    }
    CMenu& menu() { return game->menu; }
};

// Engine key numbers for ktest::setKey. Return and Space press a button directly, while Escape
// reaches one through its shortcut.
const int RETURN_KEY = 7, ESCAPE = 24, SPACE = 4;

TEST_F(ControllerTest, ClosedMenuReturnsNothingAndDrawsNothing) {
    menu().closeMenu();
    ktest::setKey(RETURN_KEY, true);
    ktest::setKey(ESCAPE, true);
    ktest::setButtons(true, false);
    pointer(320, 240);
    // Preset to an action the closed menu must not give, so BA_NONE can only come from the call
    // itself.
    ButtonAction a = BA_QUIT;
    std::vector<ktest::DrawCall> calls = record([&] { a = menu().doMenu(); });
    EXPECT_EQ(a, BA_NONE);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ControllerTest, PressKeyTakesThePointedButtonElseTheLastHighlight) {
    menu().openMenu(MS_INGAME); // "IG_BACK" highlighted
    clearInput();
    CButton* undo = button("IG_UNDO");
    // Five pixels inside the top left corner, so the point is on IG_UNDO while the highlight from
    // opening is still on IG_BACK.
    pointer(static_cast<int>(undo->x + 5), static_cast<int>(undo->y + 5));
    ktest::setKey(RETURN_KEY, true);
    EXPECT_EQ(menu().doMenu(), BA_UNDO) << "the pointer moved the highlight earlier in the frame";

    menu().openMenu(MS_INGAME);
    clearInput();
    // With no button under the pointer, the highlight that openMenu put back on IG_BACK decides,
    // and Space gives BA_RESUME.
    pointer(10, 10); // off all buttons
    ktest::setKey(SPACE, true);
    EXPECT_EQ(menu().doMenu(), BA_RESUME);
}

TEST_F(ControllerTest, PressKeyWithoutHighlightOrOnASliderPressesNothing) {
    menu().openMenu(MS_LANGUAGE);
    clearInput();
    pointer(10, 10);
    ktest::setKey(RETURN_KEY, true);
    EXPECT_EQ(menu().doMenu(), BA_NONE);

    menu().openMenu(MS_OPTIONS);
    // Puts the highlight on the slider entries and takes it off the rest, so the press key does
    // find a highlighted entry and must still return BA_NONE.
    for (CButton* b : buttons()) b->highlighted = b->slider;
    clearInput();
    pointer(10, 10);
    ktest::setKey(RETURN_KEY, true);
    EXPECT_EQ(menu().doMenu(), BA_NONE);
}

// Return, click and Escape are set together, then Return is left out, then the click as well. The
// pointer is on CLRYES while Escape belongs to CLRNO, so the returned action shows whether the
// shortcut lost.
TEST_F(ControllerTest, KeyBeatsClickBeatsShortcut) {
    menu().openMenu(MS_CLEARPROGRESS); // "CLRNO" highlighted, Escape on it
    clearInput();
    CButton* yes = button("CLRYES");
    pointer(static_cast<int>(yes->x + 5), static_cast<int>(yes->y + 5));
    ktest::setKey(RETURN_KEY, true);
    ktest::setButtons(true, false);
    ktest::setKey(ESCAPE, true);
    // Return presses the button the pointer just highlighted.
    EXPECT_EQ(menu().doMenu(), BA_CLEAR_YES);

    menu().openMenu(MS_CLEARPROGRESS);
    clearInput();
    CButton* yes2 = button("CLRYES");
    pointer(static_cast<int>(yes2->x + 5), static_cast<int>(yes2->y + 5));
    ktest::setButtons(true, false);
    ktest::setKey(ESCAPE, true);
    EXPECT_EQ(menu().doMenu(), BA_CLEAR_YES) << "the click wins over the shortcut";

    menu().openMenu(MS_CLEARPROGRESS);
    clearInput();
    pointer(10, 10);
    ktest::setKey(ESCAPE, true);
    EXPECT_EQ(menu().doMenu(), BA_CLEAR_NO);
}

TEST_F(ControllerTest, LevelButtonHandsItsNumber) {
    menu().openMenu(MS_LEVELGRID);
    clearInput();
    // The list index starts at 0 and the level number handed over in clickedParam at 1, so index 2
    // gives 3.
    CButton* third = buttons()[2];
    pointer(static_cast<int>(third->x + 10), static_cast<int>(third->y + 10));
    ktest::setButtons(true, false);
    EXPECT_EQ(menu().doMenu(), BA_PLAYLEVEL);
    EXPECT_EQ(menu().clickedParam, 3);
}

TEST_F(ControllerTest, SliderClickMovesTheValueAndReportsInTheSameFrame) {
    menu().openMenu(MS_OPTIONS);
    clearInput();
    // This point is on the sound slider, entry 3 of the list. A single doMenu call has to store
    // the new value both in the button and in lastSliderValue.
    pointer(245, 285);
    ktest::setButtons(true, false);
    EXPECT_EQ(menu().doMenu(), BA_SOUNDSLIDER);
    EXPECT_FLOAT_EQ(buttons()[3]->sliderValue, 50);
    EXPECT_FLOAT_EQ(menu().lastSliderValue, 50);
}

TEST_F(ControllerTest, LeavingActionLocksUntilTheNextMenuOpens) {
    menu().openMenu(MS_LEVELGRID);
    clearInput();
    CButton* first = buttons()[0];
    pointer(static_cast<int>(first->x + 10), static_cast<int>(first->y + 10));
    ktest::setButtons(true, false);
    ButtonAction a = menu().doMenu();
    ASSERT_EQ(a, BA_PLAYLEVEL);
    // doMenu only returns the action; processButtonAction carries it out, and the lock is expected
    // once that has run.
    game->processButtonAction(a);
    EXPECT_TRUE(menu().locked);

    // Next frame: pointer over another button, a fresh click, a shortcut.
    clearInput();
    CButton* back = button("GOBACK");
    pointer(static_cast<int>(back->x + 10), static_cast<int>(back->y + 10));
    ktest::setButtons(true, false);
    ktest::setKey(ESCAPE, true);
    // The variable still holds BA_PLAYLEVEL from the first frame, so BA_NONE has to come from the
    // locked call.
    std::vector<ktest::DrawCall> calls = record([&] { a = menu().doMenu(); });
    EXPECT_EQ(a, BA_NONE);
    EXPECT_FALSE(back->highlighted) << "no highlight while locked";
    EXPECT_TRUE(first->highlighted);
    EXPECT_GT(fx::count(calls, "tiles.png"), 0) << "still drawn";
    EXPECT_TRUE(game->input.mouseClick()) << "the locked menu did not read the button";

    menu().openMenu(MS_INGAME);
    EXPECT_FALSE(menu().locked);
}

// A framed window is recognised by two 5 by 5 corner tiles. x2 and y2 lie just past the window, so
// its last tile starts 5 px before them: for MS_INGAME, 475 and 386 give a tile at 470, 381.
TEST_F(ControllerTest, MenuWindows) {
    struct Case {
        MenuState state;
        int x1, y1, x2, y2; // framed window, or 0 when none
    } cases[] = {{MS_GROUPCHOICE, 47, 20, 397, 355}, {MS_INGAME, 165, 94, 475, 386},
                 {MS_CLEARPROGRESS, 105, 140, 535, 340}, {MS_LANGUAGE, 0, 0, 0, 0},
                 {MS_OPTIONS, 0, 0, 0, 0}, {MS_LEVELGRID, 0, 0, 0, 0}};
    for (const Case& c : cases) {
        menu().openMenu(c.state);
        std::vector<ktest::DrawCall> t = fx::on(record([&] { menu().drawWindow(); }), "tiles.png");
        if (c.x1 == 0) {
            EXPECT_TRUE(t.empty()) << "menu " << c.state;
            continue;
        }
        ASSERT_FALSE(t.empty());
        EXPECT_TRUE(fx::tileAt(t, 100, 168, 105, 173, c.x1, c.y1)) << "menu " << c.state;
        EXPECT_TRUE(fx::tileAt(t, 135, 203, 140, 208, c.x2 - 5, c.y2 - 5)) << "menu " << c.state;
    }
    // The title has a single picture of 489 by 120 px in place of a frame, hence exactly one draw
    // from tiles.png.
    menu().openMenu(MS_TITLE);
    std::vector<ktest::DrawCall> t = fx::on(record([&] { menu().drawWindow(); }), "tiles.png");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(fx::tileAt(t, 0, 240, 489, 360, 75, 15)) << "title picture";

    menu().openMenu(MS_CLEARPROGRESS);
    std::vector<ktest::DrawCall> all = record([&] { menu().drawWindow(); });
    EXPECT_TRUE(fx::drawnAt(all, "fonts2.png", 130, 180));
    for (const auto& d : fx::on(all, "fonts2.png")) EXPECT_FLOAT_EQ(d.r, 0) << "black question";
}

// The points pin each edge from both sides: columns 590 to 629 and rows 433 to 472 count, an area
// of 40 by 40. The picture is drawn from row 432, so its top row does not react.
TEST_F(ControllerTest, EscButtonBoundsAndRollover) {
    struct P {
        int x, y;
        bool over;
    } points[] = {{590, 432, false}, {590, 433, true}, {629, 472, true}, {630, 450, false},
                  {589, 450, false}, {600, 473, false}};
    for (const P& p : points) {
        // escHover lasts from one call to the next, so it is reset to keep one point's result out
        // of the next.
        menu().escHover = false;
        pointer(p.x, p.y);
        menu().checkESCButton();
        EXPECT_EQ(menu().escHover, p.over) << p.x << "," << p.y;
    }
    // Rollover once on entering, again after leaving and entering.
    menu().escHover = false;
    stopSounds();
    pointer(600, 450);
    menu().checkESCButton();
    EXPECT_TRUE(played(1));
    stopSounds();
    // escHover is already true here, and the sound depends on the change from false to true, not
    // on being over the button.
    menu().checkESCButton();
    EXPECT_FALSE(played(1));
    pointer(10, 10);
    menu().checkESCButton();
    pointer(600, 450);
    menu().checkESCButton();
    EXPECT_TRUE(played(1));

    // A fresh click over it opens the menu; outside, the button is not read.
    clearInput();
    // One press serves both checks. The first, with the pointer outside, leaves it unread; had it
    // been used up there, the second could not return true.
    ktest::setButtons(true, false);
    pointer(10, 10);
    EXPECT_FALSE(menu().checkESCButton());
    pointer(600, 450);
    EXPECT_TRUE(menu().checkESCButton());
}

TEST_F(ControllerTest, EscButtonPictureAndTip) {
    menu().escHover = false;
    std::vector<ktest::DrawCall> calls = record([&] { menu().drawESCButton(); });
    EXPECT_TRUE(fx::tileAt(calls, 221, 96, 264, 138, 590, 432));
    EXPECT_EQ(fx::count(calls, "fonts.png"), 0);

    // Hovering switches to the picture 84 px further right in the sheet, 305 instead of 221, at
    // the same place on screen, and adds the tip.
    menu().escHover = true;
    calls = record([&] { menu().drawESCButton(); });
    EXPECT_TRUE(fx::tileAt(calls, 305, 96, 348, 138, 590, 432));
    short w = 0, h = 0;
    // The tip is aligned at its right end, so its start depends on the text width: a width of 80
    // would put it at 590 - 80 - 3 = 507.
    game->text.textsize("TOOL_ESC", FONT_LARGE, w, h, 5);
    EXPECT_TRUE(fx::drawnAt(calls, "fonts.png", 590 - w - 3, 440)) << "tip ends 3 px left of the button";
}
