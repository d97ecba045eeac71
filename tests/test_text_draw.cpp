// Bitmap-font text: glyph tables, drawing through the recorded picture
// operations, and measuring.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CGame.h"
#include "KGraphic.h"
#include "KTest.h"
#include "TextFixture.h"

namespace {

// x2 and y2 lie one past the glyph, so x2 - x1 is its width: 148 - 131 = 17 for the large m.
struct Rect {
    short x1, y1, x2, y2;
};

// Looks a glyph up in the table. The corners start at -7, a value no glyph has, so a caller can
// tell a rectangle that was written from one left alone.
Rect glyph(CText& text, char c, FontType font, short* width = nullptr) {
    Rect r{-7, -7, -7, -7};
    short w = text.fontchar(c, font, r.x1, r.y1, r.x2, r.y2);
    if (width)
        *width = w;
    return r;
}

TEST(TextGlyphs, SampleRectanglesAndByteClasses) {
    CText text;
    struct {
        char c;
        FontType font;
        Rect rect;
        short width;
    } cases[] = {
        {'m', FONT_LARGE, {131, 0, 148, 26}, 17},    {'\x02', FONT_LARGE, {80, 135, 107, 160}, 27},
        {'W', FONT_SMALL, {0, 44, 17, 65}, 17},      {'#', FONT_SMALL, {83, 88, 100, 109}, 17},
        {'a', FONT_LARGE, {0, 0, 11, 26}, 11},       {'a', FONT_SMALL, {0, 0, 8, 21}, 8},
        {'\xE4', FONT_LARGE, {145, 54, 156, 80}, 11}, // a umlaut, glyph 52
        {'\xDB', FONT_SMALL, {108, 66, 118, 87}, 10}, // U circumflex, glyph 81
        {'\x01', FONT_SMALL, {0, 0, 0, 0}, 0},       {'\x02', FONT_SMALL, {0, 0, 0, 0}, 0},
    };
    // The icon bytes 1 and 2 have no picture in the small font, yet their all-zero rectangle is
    // written. That sets them apart from the space, which also returns 0 but leaves the corners
    // untouched.
    for (auto& c : cases) {
        short w = 0;
        Rect r = glyph(text, c.c, c.font, &w);
        EXPECT_EQ(w, c.width) << int(static_cast<unsigned char>(c.c)) << " font " << c.font;
        EXPECT_EQ(r.x1, c.rect.x1);
        EXPECT_EQ(r.y1, c.rect.y1);
        EXPECT_EQ(r.x2, c.rect.x2);
        EXPECT_EQ(r.y2, c.rect.y2);
    }
    // The apostrophe and the acute accent share a glyph.
    Rect apos = glyph(text, '\'', FONT_LARGE), acute = glyph(text, '\xB4', FONT_LARGE);
    EXPECT_EQ(apos.x1, acute.x1);
    EXPECT_EQ(apos.y1, acute.y1);

    // No glyph: nothing written.
    struct {
        char c;
        // 0 stands for a space, -13 for a line break and -1 for a byte that has no glyph and is
        // skipped. Drawing and measuring depend on telling these apart.
        short result;
    } none[] = {{' ', 0}, {'\n', -13}, {'\r', -1}, {'(', -1}, {')', -1}, {'+', -1}, {'&', -1},
                {'_', -1}, {'=', -1}, {'[', -1}, {'<', -1}, {'\xE1', -1}, {'\0', -1}};
    for (auto& n : none) {
        for (FontType f : {FONT_LARGE, FONT_SMALL}) {
            short w = 0;
            Rect r = glyph(text, n.c, f, &w);
            EXPECT_EQ(w, n.result) << int(static_cast<unsigned char>(n.c));
            EXPECT_EQ(r.x1, -7);
        }
    }
}

// Each row of a font picture ends where the pictures' layout says; this
// checks every width in the tables, since a row is packed from x 0.
TEST(TextGlyphs, RowsEndWhereThePicturesPutThem) {
    CText text;
    struct {
        FontType font;
        // The last glyph of a row, the row's top and bottom, and the x where that glyph ends. As a
        // row is packed from 0, endX is the sum of its widths, so one wrong width shows up here.
        int lastGlyph, y1, y2, endX;
    } rows[] = {
        {FONT_LARGE, 21, 0, 26, 252},  {FONT_LARGE, 40, 27, 53, 245}, {FONT_LARGE, 60, 54, 80, 249},
        {FONT_LARGE, 81, 81, 107, 251}, {FONT_LARGE, 104, 108, 134, 254}, {FONT_LARGE, 108, 135, 160, 107},
        {FONT_SMALL, 25, 0, 21, 241},  {FONT_SMALL, 47, 22, 43, 254}, {FONT_SMALL, 70, 44, 65, 244},
        {FONT_SMALL, 95, 66, 87, 253}, {FONT_SMALL, 106, 88, 109, 100},
    };
    for (auto& r : rows) {
        int g = r.lastGlyph;
        // A glyph takes four entries in a row, x1, y1, x2 and y2, with the font as second index.
        // For glyph 21 they are entries 84 to 87.
        EXPECT_EQ(text.glyphRects[4 * g + 1][r.font], r.y1) << "glyph " << g;
        EXPECT_EQ(text.glyphRects[4 * g + 2][r.font], r.endX) << "glyph " << g;
        EXPECT_EQ(text.glyphRects[4 * g + 3][r.font], r.y2) << "glyph " << g;
        // Glyph 106 ends the last row of the small font and 108 that of the large one, so no row
        // follows them.
        if (g < 106) {
            EXPECT_EQ(text.glyphRects[4 * (g + 1)][r.font], 0) << "the next row starts at x 0";
        }
    }
    // Glyphs 107 and 108 of the small font are all zeros.
    for (int k = 4 * 107; k < CText::GLYPH_INTS; ++k)
        EXPECT_EQ(text.glyphRects[k][FONT_SMALL], 0);
}

// A game whose text object reaches two (empty) font pictures, with every
// picture operation recorded.
class TextDraw : public ::testing::Test {
protected:
    // The order matters: the pictures must be loaded before getImage can hand them out, and the
    // text needs its game pointer, without which it measures but draws nothing. Recording begins
    // last and is cleared, so a test starts from an empty list.
    void SetUp() override {
        game.reset(new CGame());
        game->graphic.images.loadImages();
        game->text.game = game.get();
        large = game->graphic.images.getImage(CImages::IMG_FONTS);
        small = game->graphic.images.getImage(CImages::IMG_FONTS2);
        ASSERT_NE(large, nullptr);
        ASSERT_NE(small, nullptr);
        ktest::startRecording();
        ktest::clearRecording();
    }
    // The recording does not belong to the fixture, so it is stopped and emptied here to keep it
    // out of the next test.
    void TearDown() override {
        ktest::stopRecording();
        ktest::clearRecording();
    }

    // The recorded operations on one font picture.
    std::vector<ktest::DrawCall> calls(FontType font) {
        std::vector<ktest::DrawCall> out;
        const KGraphic* pic = font == FONT_LARGE ? large : small;
        for (const ktest::DrawCall& c : ktest::recorded())
            if (c.picture == pic)
                out.push_back(c);
        return out;
    }

    // Draws one text and returns its width in pixels. Clearing first means that calls() afterwards
    // holds this text's operations alone.
    short draw(const std::string& s, FontType font, short x = 100, short y = 50, short spacing = 0,
               float alpha = 1) {
        ktest::clearRecording();
        return game->text.blitString(x, y, s, font, spacing, alpha, false);
    }

    // Returns the measured width and, if asked, the height. Both start at -1, so a result that was
    // never set cannot pass for an empty text's 0.
    short measure(const std::string& s, FontType font, short* height = nullptr, short spacing = 0) {
        short w = -1, h = -1;
        game->text.textsizeOfString(s, font, w, h, spacing);
        if (height)
            *height = h;
        return w;
    }

    // Declared ahead of the game so that it is created before it and destroyed after it.
    DataFolder data;
    std::unique_ptr<CGame> game;
    // Both pictures belong to the game's image store; these pointers are for comparing and direct
    // drawing and must not be deleted.
    KGraphic* large = nullptr;
    KGraphic* small = nullptr;
};

// Where each glyph of a text lands and what the text measures.
TEST_F(TextDraw, PenAdvanceAndWidths) {
    // The large font advances by the glyph width alone, the small one by 2 pixels more: a is 8
    // wide, so b starts at 110. Spaces take 9 and 6 pixels. Measuring the small font leaves out
    // that gap for glyphs among the last two bytes of a text, so "ab" draws 21 but measures 17,
    // and "ab\r" measures 19 as its last byte is the CR. A text of one byte keeps its gap. The
    // large icon sits 3 pixels to the right and shifts what follows, but the width stays 27 + 11 =
    // 38.
    struct {
        const char* name;
        std::string text;
        FontType font;
        std::vector<short> xs; // destination x of each drawn glyph, text at x 100
        short drawn, measured;
    } cases[] = {
        {"twoLettersSmall", "ab", FONT_SMALL, {100, 110}, 21, 17},
        {"twoLettersAndCrSmall", "ab\r", FONT_SMALL, {100, 110}, 21, 19},
        {"oneLetterSmall", "a", FONT_SMALL, {100}, 10, 10},
        {"threeLettersSmall", "abc", FONT_SMALL, {100, 110, 121}, 31, 27},
        {"twoLettersLarge", "ab", FONT_LARGE, {100, 111}, 22, 22},
        {"spacesLarge", " a ", FONT_LARGE, {109}, 29, 29},
        {"spacesSmall", " a ", FONT_SMALL, {106}, 22, 20},
        {"bytesWithoutGlyph", "a(_=\rb", FONT_SMALL, {100, 110}, 21, 19},
        {"iconLarge", "\x02" "a", FONT_LARGE, {103, 130}, 38, 38},
        {"iconsSmallAdvanceLikeSpaces", "\x01\x02" "a", FONT_SMALL, {112}, 22, 20},
        {"onlySpaces", "  ", FONT_SMALL, {}, 12, 12},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        short w = draw(c.text, c.font);
        EXPECT_EQ(w, c.drawn);
        std::vector<ktest::DrawCall> got = calls(c.font);
        ASSERT_EQ(got.size(), c.xs.size());
        // Skipped bytes and spaces leave no operation, so the list holds visible glyphs in text
        // order.
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].op, ktest::Op::BlitAlphaRect);
            EXPECT_EQ(got[i].dx1, c.xs[i]);
            EXPECT_EQ(got[i].dy1, 50);
            EXPECT_FALSE(got[i].flipX || got[i].flipY);
        }
        EXPECT_EQ(measure(c.text, c.font), c.measured);
    }
}

TEST_F(TextDraw, GlyphSourceIsItsTableRectangle) {
    draw("m", FONT_LARGE);
    std::vector<ktest::DrawCall> got = calls(FONT_LARGE);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].sx1, 131);
    EXPECT_EQ(got[0].sy1, 0);
    EXPECT_EQ(got[0].sx2, 148);
    EXPECT_EQ(got[0].sy2, 26);
}

TEST_F(TextDraw, LineBreaksAndHeights) {
    struct {
        FontType font;
        // The next line starts one font height plus the spacing lower, 26 for the large font and
        // 21 for the small one.
        short spacing, secondLineY;
    } cases[] = {{FONT_LARGE, 5, 50 + 26 + 5}, {FONT_SMALL, 5, 50 + 21 + 5}, {FONT_SMALL, 0, 71}};
    for (auto& c : cases) {
        short w = draw("ab\nabc", c.font, 100, 50, c.spacing);
        std::vector<ktest::DrawCall> got = calls(c.font);
        ASSERT_EQ(got.size(), 5u);
        // The line break draws nothing, so index 2 is the first glyph after it.
        EXPECT_EQ(got[2].dx1, 100); // the second line starts again at x
        EXPECT_EQ(got[2].dy1, c.secondLineY);
        // In the small font the final 6 is three gaps of 2 pixels; both fonts come to 31.
        EXPECT_EQ(w, c.font == FONT_LARGE ? 11 + 11 + 9 : 8 + 9 + 8 + 6); // the wider line

        short h = 0;
        measure("a\nb\nc", c.font, &h, c.spacing);
        // Spacing counts between lines, not after the last: three small lines with spacing 5 give
        // 63 + 10 = 73. An empty text still counts as one line.
        EXPECT_EQ(h, 3 * game->text.fontheight(c.font) + 2 * c.spacing);
        measure("", c.font, &h, c.spacing);
        EXPECT_EQ(h, game->text.fontheight(c.font));
    }
}

// Underline and black tint are both switched on, to show that a width of 0 leaves nothing for
// either to act on.
TEST_F(TextDraw, EmptyTextDrawsNothingEvenUnderlinedAndTinted) {
    game->text.setTextParams(true, 0, 0, 0);
    EXPECT_EQ(draw("", FONT_SMALL), 0);
    EXPECT_TRUE(calls(FONT_SMALL).empty());
    EXPECT_EQ(measure("", FONT_SMALL), 0);
}

TEST_F(TextDraw, UnderlineSitsUnderTheLastLineAsWideAsTheWidest) {
    game->text.setTextParams(true, 1, 1, 1);
    struct {
        std::string text;
        FontType font;
        short spacing;
        short lineY; // top of the last line
        // The drawn width of the widest line, small font gaps included: 8 + 9 + 8 + 9 for abcd and
        // four gaps of 2 make 42.
        short width;
    } cases[] = {
        {"abcd\nab", FONT_SMALL, 5, 50 + 26, 8 + 9 + 8 + 9 + 8},
        {"ab\n", FONT_SMALL, 0, 71, 21}, // under the empty line after the LF
        {"ab", FONT_LARGE, 5, 50, 22},
    };
    for (auto& c : cases) {
        draw(c.text, c.font, 100, 50, c.spacing);
        bool largeFont = c.font == FONT_LARGE;
        std::vector<ktest::DrawCall> pieces;
        // Underline pieces are cut from a fixed spot in the font picture, and that source corner
        // tells them from the letters, which lie in the top row.
        for (const ktest::DrawCall& d : calls(c.font))
            if (d.sy1 == (largeFont ? 135 : 88) && d.sx1 == (largeFont ? 109 : 102))
                pieces.push_back(d);
        ASSERT_FALSE(pieces.empty());
        // Walks along the pieces: each must begin where the one before ended, so there is neither
        // gap nor overlap. A width of 42 gives pieces of 32 and 10.
        short x = 100;
        for (const ktest::DrawCall& u : pieces) {
            EXPECT_EQ(u.sy2, largeFont ? 137 : 89);
            EXPECT_EQ(u.dx1, x);
            // The line sits 24 pixels below the top of a large line and 21 below that of a small
            // one.
            EXPECT_EQ(u.dy1, c.lineY + (largeFont ? 24 : 21));
            x += static_cast<short>(u.sx2 - u.sx1);
        }
        EXPECT_EQ(x - 100, c.width);
    }
}

TEST_F(TextDraw, UnderlineIsDrawnInPiecesOf32) {
    ktest::clearRecording();
    // The arguments are x, width and y. The width 70 splits into 32, 32 and 6, and y becomes 100 +
    // 21 = 121.
    game->text.blitUnderline(10, 70, 100, FONT_SMALL);
    std::vector<ktest::DrawCall> got = calls(FONT_SMALL);
    ASSERT_EQ(got.size(), 3u);
    short xs[] = {10, 42, 74}, lens[] = {32, 32, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].op, ktest::Op::BlitAlphaRect);
        EXPECT_EQ(got[i].dx1, xs[i]);
        EXPECT_EQ(got[i].dy1, 121);
        EXPECT_EQ(got[i].sx1, 102);
        EXPECT_EQ(got[i].sx2, 102 + lens[i]);
    }
    ktest::clearRecording();
    // A width of zero or less must draw no piece at all.
    game->text.blitUnderline(10, 0, 100, FONT_LARGE);
    game->text.blitUnderline(10, -5, 100, FONT_LARGE);
    EXPECT_TRUE(calls(FONT_LARGE).empty());
}

// The blit colour is kept in the picture, which others draw from as well, so a tinted text has to
// put white back when it is done.
TEST_F(TextDraw, TintAppliesToGlyphsAndUnderlineThenWhiteAgain) {
    game->text.setTextParams(true, 0.15f, 0, 0.8f);
    draw("ab", FONT_SMALL);
    std::vector<ktest::DrawCall> got = calls(FONT_SMALL);
    ASSERT_EQ(got.size(), 3u); // two glyphs and the underline
    for (const ktest::DrawCall& c : got) {
        EXPECT_FLOAT_EQ(c.r, 0.15f);
        EXPECT_FLOAT_EQ(c.g, 0);
        EXPECT_FLOAT_EQ(c.b, 0.8f);
    }
    // The picture is white again for whatever draws from it next.
    ktest::clearRecording();
    // Drawn straight from the picture, past the text code, to see the colour that the next user
    // would get.
    small->blitAlphaRect(0, 0, 1, 1, 0, 0, false, false);
    got = calls(FONT_SMALL);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FLOAT_EQ(got[0].r, 1);
    EXPECT_FLOAT_EQ(got[0].b, 1);
}

TEST_F(TextDraw, WhiteTextSetsNoBlitColour) {
    // A colour set from outside serves as a marker: if white text set or reset the colour, the
    // glyph would be recorded with 1 and not 0.5.
    large->setBlitColor(0.5f, 0.5f, 0.5f, 1);
    game->text.setTextParamsDefault();
    draw("a", FONT_LARGE);
    std::vector<ktest::DrawCall> got = calls(FONT_LARGE);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FLOAT_EQ(got[0].r, 0.5f); // the colour in force was left alone
    large->setBlitColor(1, 1, 1, 1);
}

// Below full alpha the glyphs go through the effect blit with alpha as the blend, while the
// underline keeps the plain one. The returned width does not depend on alpha, so layout stays the
// same while a text fades.
TEST_F(TextDraw, AlphaUsesTheEffectBlitButNotForTheUnderline) {
    game->text.setTextParams(true, 1, 1, 1);
    EXPECT_EQ(draw("ab", FONT_SMALL, 100, 50, 0, 0.5f), 21);
    std::vector<ktest::DrawCall> got = calls(FONT_SMALL);
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(got[i].op, ktest::Op::BlitAlphaRectFx);
        EXPECT_FLOAT_EQ(got[i].blend, 0.5f);
        EXPECT_FLOAT_EQ(got[i].angle, 0);
        EXPECT_FLOAT_EQ(got[i].zoom, 1);
        EXPECT_EQ(got[i].dx1, i == 0 ? 100 : 110);
    }
    // The underline comes after the glyphs, which makes it the last operation.
    EXPECT_EQ(got[2].op, ktest::Op::BlitAlphaRect);

    // Alpha 0: no visible glyph, yet the full width.
    game->text.setTextParamsDefault();
    EXPECT_EQ(draw("ab", FONT_SMALL, 100, 50, 0, 0), 21);
    // Passes both when nothing is drawn and when glyphs are drawn with a blend of 0.
    for (const ktest::DrawCall& c : calls(FONT_SMALL)) {
        EXPECT_EQ(c.op, ktest::Op::BlitAlphaRectFx);
        EXPECT_LE(c.blend, 0);
    }
}

TEST_F(TextDraw, TextsByKeyAndLevelNumbers) {
    data.write("English.txt", "GOBACK=ab\nLEVEL=Lv\n");
    game->text.contents.setLang(LANG_ENGLISH);
    short w = 0, h = 0;
    game->text.textsize("GOBACK", FONT_SMALL, w, h, 5);
    // The text found under the key is measured, not the key: "ab" measures 17 here but draws 21
    // wide below.
    EXPECT_EQ(w, 17);
    EXPECT_EQ(h, 21);
    ktest::clearRecording();
    EXPECT_EQ(game->text.blitText(100, 50, "GOBACK", FONT_SMALL, 5, 1, false), 21);
    EXPECT_EQ(calls(FONT_SMALL).size(), 2u);

    // The level buttons' number: digits of the second int, not the table's text.
    ktest::clearRecording();
    // The 0 before the 12 is ignored. In the large font the digits 1 and 2 are 7 and 11 pixels
    // wide.
    EXPECT_EQ(game->text.blitTextSpecial(0, 0, "LEVEL", 0, 12, FONT_LARGE, 5, 1, false), 7 + 11);
    std::vector<ktest::DrawCall> got = calls(FONT_LARGE);
    ASSERT_EQ(got.size(), 2u);
    // The table's text "Lv" would give two glyphs as well, so the count proves little; the source
    // corner shows that the first one really is the digit 1.
    Rect one = glyph(game->text, '1', FONT_LARGE);
    EXPECT_EQ(got[0].sx1, one.x1);
    EXPECT_EQ(got[0].sy1, one.y1);

    // A missing key measures and draws as the not-found text.
    game->text.textsize("NOPE", FONT_LARGE, w, h, 5);
    short expected = 0;
    game->text.textsizeOfString("StringNotFound", FONT_LARGE, expected, h, 5);
    EXPECT_EQ(w, expected);
}

// Widths come from the glyph tables alone, so the result is the same 21 as with pictures. The
// underline has a real width of 50 here, so it gets as far as needing a picture and must return
// quietly.
TEST(TextDrawWithoutPictures, MeasuresAndSkipsDrawing) {
    CText text; // no game: nothing to draw with, but widths still count
    EXPECT_EQ(text.blitString(0, 0, "ab", FONT_SMALL, 0, 1, false), 21);
    text.blitUnderline(0, 50, 0, FONT_SMALL);
}

} // namespace
