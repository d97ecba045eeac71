// The guide panel of the group choice: pages, links, progress window.
#include "MenusFixture.h"

// Each test starts on a freshly opened group choice with the panel on page 1. The two texts go in
// before the base SetUp and are kept short, so that single glyphs can be found by position, as
// "ab" is at 114 and 124.
class GuideTest : public MenuTest {
protected:
    void SetUp() override {
        english["VB3.2"] = "ab";
        english["SOLV_OF"] = "of";
        MenuTest::SetUp();
        startGame();
        game->menu.openMenu(MS_GROUPCHOICE);
    }
    CVirtualBrindle& guide() { return game->menu.guidePanel; }
    // Joins the visible names in the fixed order of the list, so an expected string must use that
    // order too. With no link visible the result is empty.
    std::string links() {
        std::string s;
        for (const char* k : {"INFOBUT", "VBLEFT", "VBRIGHT", "VBCREDITS"})
            if (button(k)->visible) s += std::string(s.empty() ? "" : " ") + k;
        return s;
    }
    // Records a single drawBrindle call, so a tile found in the result comes from the panel's own
    // drawing and not from the rest of the menu.
    std::vector<ktest::DrawCall> panel() {
        return record([&] { guide().drawBrindle(&game->menu); });
    }
};

TEST_F(GuideTest, PagingAndLinks) {
    // The steps run on one panel, so each depends on the page the last one left. The first goes
    // back from page 1 and the sixth goes forward from page 5; both must stay where they are.
    struct Step {
        bool back;
        int page;
        const char* links;
    } steps[] = {
        {true, 1, "INFOBUT VBRIGHT"},     {false, 2, "VBLEFT VBRIGHT"}, {false, 3, "VBLEFT VBRIGHT"},
        {false, 4, "VBLEFT VBRIGHT"},     {false, 5, "VBLEFT VBCREDITS"}, {false, 5, "VBLEFT VBCREDITS"},
        {true, 4, "VBLEFT VBRIGHT"},
    };
    EXPECT_EQ(links(), "INFOBUT VBRIGHT");
    for (const Step& s : steps) {
        guide().nextMsg(&game->menu.buttonList, s.back);
        EXPECT_EQ(guide().page, s.page);
        EXPECT_EQ(links(), s.links) << "page " << s.page;
        // The two small windows frame exactly the visible page links.
        std::vector<ktest::DrawCall> calls = panel();
        // On page 1 just the right window is drawn, on page 5 just the left one: VBCREDITS gets no
        // window at 597.
        EXPECT_EQ(fx::tileAt(calls, 100, 168, 105, 173, 8, 431), s.page > 1);
        EXPECT_EQ(fx::tileAt(calls, 100, 168, 105, 173, 597, 431), s.page < 5);
    }
    // Leaving on page 4 and coming back shows page 1.
    game->menu.openMenu(MS_TITLE);
    game->menu.openMenu(MS_GROUPCHOICE);
    EXPECT_EQ(guide().page, 1);
    EXPECT_EQ(links(), "INFOBUT VBRIGHT");
}

TEST_F(GuideTest, PageActionsTurnPagesWithoutLeaving) {
    game->gameState = GS_GROUPCHOICE;
    EXPECT_FALSE(game->processButtonAction(BA_GUIDE_NEXT));
    EXPECT_EQ(guide().page, 2);
    EXPECT_FALSE(game->menu.locked);
    game->processButtonAction(BA_GUIDE_PREV);
    EXPECT_EQ(guide().page, 1);
}

TEST_F(GuideTest, SpeechLinesOfThePage) {
    // The page is set directly, without nextMsg, so this relies on drawBrindle reading the page
    // anew at each draw.
    guide().page = 3;
    std::vector<ktest::DrawCall> calls = panel();
    EXPECT_TRUE(fx::tileAt(calls, 153, 157, 203, 207, 54, 382)) << "portrait";
    // This loop would pass with no portrait drawn at all, so the check above must come first.
    for (const auto& d : calls)
        if (d.sx1 == 153 && d.sy1 == 157) {
            EXPECT_EQ(d.op, ktest::Op::BlitRect) << "opaque";
        }
    EXPECT_TRUE(fx::drawnAt(calls, "fonts2.png", 114, 384));
    EXPECT_TRUE(fx::drawnAt(calls, "fonts2.png", 114, 409));
    EXPECT_TRUE(fx::drawnAt(calls, "fonts2.png", 114, 434));
    // Line 2 of page 3 is "ab": its glyphs a then b at 114 and 124.
    EXPECT_TRUE(fx::drawnAt(calls, "fonts2.png", 124, 409));
    EXPECT_TRUE(fx::tileAt(calls, 100, 168, 105, 173, 47, 375)) << "speech window";
    EXPECT_TRUE(fx::tileAt(calls, 100, 168, 105, 173, 417, 20)) << "progress window";
    // A tint or underline left behind would carry over into whatever text is drawn next.
    EXPECT_FLOAT_EQ(game->text.tintR, 1) << "default text style at the end";
    EXPECT_FALSE(game->text.underline);
}

TEST_F(GuideTest, ProgressCountsOrMedal) {
    // The medal needs both groups complete: 20 and 19 still shows counts. A count starts at x 432,
    // so "of" is at 456 after "0" and at 466 after "20". The medal case never reads its 0.
    struct Case {
        int kids, puzzles;
        bool medal;
        int ofKidsX; // "of" 12 px after the drawn count ("0" draws 12, "20" 22)
    } cases[] = {{0, 0, false, 432 + 12 + 12}, {20, 19, false, 432 + 22 + 12}, {20, 20, true, 0}};
    for (const Case& c : cases) {
        // Slots 0 to 19 are kids levels and 20 to 39 puzzles. All 40 are rewritten so nothing is
        // left from the previous case; with 19 puzzles, slot 38 is solved and slot 39 is not.
        for (int i = 0; i < 40; ++i) game->save.setSolved(i, (i < 20 ? i < c.kids : i - 20 < c.puzzles));
        std::vector<ktest::DrawCall> calls = panel();
        EXPECT_EQ(fx::tileAt(calls, 342, 140, 417, 215, 467, 72), c.medal);
        EXPECT_EQ(fx::drawnAt(calls, "fonts2.png", 432, 32), !c.medal) << "SOLVED1";
        EXPECT_EQ(fx::drawnAt(calls, "fonts2.png", 432, 98), !c.medal) << "kids count";
        EXPECT_EQ(fx::drawnAt(calls, "fonts2.png", 432, 204), !c.medal) << "puzzles count";
        EXPECT_EQ(fx::drawnAt(calls, "fonts2.png", 461, 32), c.medal) << "SOLVALL1";
        EXPECT_EQ(fx::drawnAt(calls, "fonts2.png", 429, 167), c.medal) << "SOLVALL2";
        EXPECT_TRUE(fx::drawnAt(calls, "fonts2.png", 432, 292)) << "SOLVEDH in both cases";
        if (!c.medal) {
            EXPECT_TRUE(fx::drawnAt(calls, "fonts2.png", c.ofKidsX, 98)) << c.kids;
        }
        for (const auto& d : fx::on(calls, "fonts2.png"))
            if (d.dy1 == 98) {
                EXPECT_FLOAT_EQ(d.r, 1) << "counts in the font's own colours";
            }
    }
}
