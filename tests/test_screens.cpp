// The screen painters: background first, then window, then texts in place.
#include "MenusFixture.h"

using ktest::DrawCall;

// Runs the screen painters one at a time under record() and checks the captured draw calls, not
// pixels. The helpers follow the painting order: the background must be the first call, then the
// window's corner pieces and the texts are looked up by their place. Tests that depend on word
// widths first change the english map, write it to English.txt and call setLang, and only then
// record.
class ScreensTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        startGame();
    }
    // The place, font and colour expected of a text's first glyph; x and y are the top-left corner
    // of that glyph.
    struct Text {
        int x, y;
        int font; // 0 large, 1 small
        bool black;
    };
    // The words themselves don't matter: a text counts as found when some glyph of the right font
    // picture lands exactly on its corner, so an empty text fails. Only the red part of the tint
    // is compared, 0 for black and 1 otherwise.
    void expectTexts(const std::vector<DrawCall>& calls, const std::vector<Text>& texts, const char* screen) {
        for (const Text& t : texts) {
            const char* pic = t.font == 0 ? "fonts.png" : "fonts2.png";
            bool found = false;
            for (const DrawCall& d : calls)
                if (d.name == pic && static_cast<int>(d.dx1) == t.x && static_cast<int>(d.dy1) == t.y) {
                    found = true;
                    EXPECT_FLOAT_EQ(d.r, t.black ? 0 : 1) << screen << " text at " << t.x << "," << t.y;
                }
            EXPECT_TRUE(found) << screen << " text at " << t.x << "," << t.y;
        }
    }
    void expectBackgroundFirst(const std::vector<DrawCall>& calls, const char* screen) {
        // Guards calls[0] below. A failed ASSERT leaves only this helper, and the calling test
        // runs on.
        ASSERT_FALSE(calls.empty()) << screen;
        EXPECT_EQ(calls[0].name, "background.png") << screen;
        EXPECT_EQ(calls[0].op, ktest::Op::BlitRect) << screen;
        EXPECT_EQ(calls[0].sx2, 640);
        EXPECT_EQ(calls[0].sy2, 480);
    }
    void expectWindow(const std::vector<DrawCall>& calls, int x1, int y1, int x2, int y2, const char* screen) {
        EXPECT_TRUE(fx::tileAt(calls, 100, 168, 105, 173, x1, y1)) << screen;
        // The corner pieces are 5 by 5 pixels, so the bottom-right one starts 5 px before the
        // window's end: for a window ending at (530, 390) it is drawn at (525, 385).
        EXPECT_TRUE(fx::tileAt(calls, 135, 203, 140, 208, x2 - 5, y2 - 5)) << screen;
        // This covers every such blit from tiles.png on the screen, not just the frame, so a piece
        // added with another blend would fail here.
        for (const DrawCall& d : fx::on(calls, "tiles.png"))
            if (d.op == ktest::Op::BlitAlphaRectFx) {
                EXPECT_FLOAT_EQ(d.blend, 0.8f) << screen;
            }
    }
};

TEST_F(ScreensTest, BackgroundOnlyScreens) {
    std::vector<DrawCall> calls;
    calls = record([&] { game->startMenu.doLoop(game, &game->graphic); });
    // Exactly one call means that these painters add no window or text of their own.
    ASSERT_EQ(calls.size(), 1u);
    expectBackgroundFirst(calls, "title");
    calls = record([&] { game->mainMenuLoop.doLoop(game, &game->graphic); });
    ASSERT_EQ(calls.size(), 1u);
    calls = record([&] { game->clearMenu.doLoop(game, &game->graphic); });
    ASSERT_EQ(calls.size(), 1u);
}

TEST_F(ScreensTest, LanguageChoice) {
    std::vector<DrawCall> calls = record([&] { game->menuLanguage.doLoop(game, &game->graphic); });
    expectBackgroundFirst(calls, "language");
    expectWindow(calls, 110, 90, 530, 390, "language");
    expectTexts(calls, {{238, 130, 1, true}}, "language");
    // The tint is kept in game->text, outside the screen, so black left behind would colour texts
    // drawn later.
    EXPECT_FLOAT_EQ(game->text.tintR, 1) << "untinted afterwards";
}

TEST_F(ScreensTest, LevelGridHeadingFollowsTheGroup) {
    // Both headings begin with the same glyph at (125, 55), so only the second letter tells them
    // apart. It falls at x = 125 + 10 = 135 and must appear for the puzzles alone.
    english["LVKID"] = "a";
    english["LVPUZ"] = "ab";
    fx::writeFile(dir + "/English.txt", fx::languageFile(english));
    game->text.contents.setLang(LANG_ENGLISH);
    for (bool kids : {true, false}) {
        // Set before recording, since the painter picks its heading by this flag.
        game->kidsLevels = kids;
        std::vector<DrawCall> calls = record([&] { game->levelMenu.doLoop(game, &game->graphic); });
        expectBackgroundFirst(calls, "grid");
        expectWindow(calls, 70, 30, 570, 450, "grid");
        expectTexts(calls, {{125, 55, 1, true}, {125, 90, 1, true}}, "grid");
        EXPECT_EQ(fx::drawnAt(calls, "fonts2.png", 135, 55), !kids) << "the b of \"ab\"";
    }
}

TEST_F(ScreensTest, InstructionsAndCredits) {
    std::vector<DrawCall> calls = record([&] { game->instructions.doLoop(game, &game->graphic); });
    expectBackgroundFirst(calls, "instructions");
    expectWindow(calls, 5, 5, 635, 475, "instructions");
    // The two texts at y = 271 stand side by side, at x = 30 and x = 390; the others start at the
    // left edge.
    expectTexts(calls,
                {{30, 21, 1, true}, {30, 108, 1, true}, {30, 180, 1, true}, {30, 271, 1, true},
                 {390, 271, 1, true}, {30, 359, 1, true}},
                "instructions");

    calls = record([&] { game->credits.doLoop(game, &game->graphic); });
    expectBackgroundFirst(calls, "credits");
    expectWindow(calls, 5, 5, 635, 475, "credits");
    // Small black labels go with large white names. Where both share a line, the name starts 3 px
    // higher, as with 20 and 17, or 65 and 62.
    expectTexts(calls,
                {{20, 20, 1, true},
                 {260, 17, 0, false},
                 {20, 65, 1, true},
                 {171, 62, 0, false},
                 {20, 92, 1, true},
                 {20, 155, 1, true},
                 {250, 152, 0, false},
                 {20, 182, 1, true},
                 {20, 229, 1, true},
                 {20, 259, 0, false},
                 {320, 259, 0, false},
                 {20, 344, 1, true}},
                "credits");
}

TEST_F(ScreensTest, OptionsShowTheEditedVolume) {
    // Fixes where the volume figure starts: the word begins at 120 and is 20 px wide, and the
    // figure follows 7 px later, at 147.
    english["OP_VOLS"] = "ee"; // 20 px in the large font
    fx::writeFile(dir + "/English.txt", fx::languageFile(english));
    game->text.contents.setLang(LANG_ENGLISH);
    game->goState(GS_TITLE);
    struct Case {
        int volume;
        int glyphs; // digits and the percent sign
    } cases[] = {{0, 2}, {55, 3}, {100, 4}};
    for (const Case& c : cases) {
        // Changes the edited volume only through the config, and the next doLoop must already show
        // it.
        game->config.setVolSound_New(c.volume);
        std::vector<DrawCall> calls = record([&] { game->options.doLoop(game, &game->graphic); });
        expectBackgroundFirst(calls, "options");
        expectWindow(calls, 75, 30, 565, 450, "options");
        expectTexts(calls, {{120, 50, 1, true}, {120, 95, 0, false}, {120, 238, 0, false}, {147, 238, 0, false}},
                    "options");
        int n = 0;
        // Counting from x = 147 on this row leaves out the two letters of the word, so 55 gives
        // two digits and the percent sign, 3 glyphs.
        for (const DrawCall& d : fx::on(calls, "fonts.png"))
            if (d.dy1 == 238 && d.dx1 >= 147) ++n;
        EXPECT_EQ(n, c.glyphs) << c.volume;
        EXPECT_TRUE(fx::tileAt(calls, 96, 96, 128, 128, 365, 330)) << "arrow sample";
    }
}
