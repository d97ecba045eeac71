// Drawing, hit test, fitting and shortcuts of a single button.
#include "MenusFixture.h"

using ktest::DrawCall;

// SetUp runs the base fixture first and then starts a game, because the tests pass the game
// pointer to the button calls and change its menu, texts and configuration.
class ButtonTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        startGame();
    }
    // Records one draw of the button and keeps only the blits from tiles.png, in the order they
    // were issued. Label glyphs come from fonts.png and drop out here, so the tests can count tile
    // pieces and index them directly.
    std::vector<DrawCall> drawTiles(CButton& b) {
        return fx::on(record([&] { b.draw(game); }), "tiles.png");
    }
};

// The strip runs from 215 to 425. The left cap covers 215 to 235 and the right cap starts at 401,
// which leaves 166 px for the middle: ten pieces of 16 px and a last one cut to 6 px. Highlighting
// keeps this layout and only moves the source columns 60 px to the right.
TEST_F(ButtonTest, FramedStripOfA210By40Button) {
    struct Case {
        bool highlighted;
        float left, right, mid;
    } cases[] = {{false, 221, 260, 239}, {true, 281, 320, 299}};
    for (const Case& c : cases) {
        CButton b;
        b.x = 215;
        b.y = 220;
        b.width = 210;
        b.height = 40;
        b.textKey = "OP_OK";
        b.highlighted = c.highlighted;
        std::vector<DrawCall> t = drawTiles(b);
        ASSERT_EQ(t.size(), 13u) << "two caps, ten full pieces and one cut piece";
        for (const DrawCall& d : t) {
            EXPECT_EQ(d.op, ktest::Op::BlitAlphaRect);
            EXPECT_EQ(d.sy1, 139);
            EXPECT_EQ(d.sy2, 183) << "44 px high whatever the height";
            EXPECT_EQ(d.dy1, 220);
        }
        // The indices depend on the drawing order: left cap, right cap, then the middle pieces
        // from left to right. Reordering the blits in draw breaks these checks even if the picture
        // stays the same.
        EXPECT_EQ(t[0].sx1, c.left);
        EXPECT_EQ(t[0].sx2, c.left + 20);
        EXPECT_EQ(t[0].dx1, 215);
        EXPECT_EQ(t[1].sx1, c.right);
        EXPECT_EQ(t[1].dx1, 401);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(t[2 + i].dx1, 235 + 16 * i);
            EXPECT_EQ(t[2 + i].sx1, c.mid);
            EXPECT_EQ(t[2 + i].sx2, c.mid + 16);
        }
        // The cut piece starts at 235 + 160 = 395 and is shortened in the source to 401 - 395 = 6
        // px, so it doesn't run into the right cap.
        EXPECT_EQ(t[12].dx1, 395);
        EXPECT_EQ(t[12].sx2 - t[12].sx1, 6);
    }
}

// With a width of 50 the right cap starts at 26 and the left cap ends at 20, so the middle is a
// single piece of 6 px and no full one is drawn.
TEST_F(ButtonTest, NarrowFramedButtonGetsOneCutPiece) {
    CButton b; // 50 by 40 by default
    b.textKey = "OP_OK";
    std::vector<DrawCall> t = drawTiles(b);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[2].dx1, 20);
    EXPECT_EQ(t[2].sx2 - t[2].sx1, 6);
}

// Highlighting takes precedence over the dark backdrop: with both flags set the highlight colour
// is expected. With neither flag there is no rectangle at all.
TEST_F(ButtonTest, FlatLinkBackdrop) {
    struct Case {
        bool highlighted, dark;
        bool rect;
        float r, g, b;
    } cases[] = {{true, false, true, 0.3f, 0.6f, 0.9f},
                 {false, false, false, 0, 0, 0},
                 {false, true, true, 0.11f, 0.5f, 0.62f},
                 {true, true, true, 0.3f, 0.6f, 0.9f}};
    for (const Case& c : cases) {
        CButton b;
        b.flat = true;
        b.x = 100.5f;
        b.y = 50;
        b.width = 64;
        b.height = 23;
        b.textKey = "HELP";
        b.highlighted = c.highlighted;
        b.darkBackdrop = c.dark;
        std::vector<DrawCall> calls = record([&] { b.draw(game); });
        int rects = 0;
        for (const DrawCall& d : calls) {
            if (d.op != ktest::Op::DrawRect) continue;
            ++rects;
            // For a DrawRect the s fields hold the screen rectangle, not source columns: 100.5 +
            // 64 = 164.5 and 50 + 23 = 73. The fractional x must survive without rounding.
            EXPECT_FLOAT_EQ(d.sx1, 100.5f);
            EXPECT_FLOAT_EQ(d.sy1, 50);
            EXPECT_FLOAT_EQ(d.sx2, 164.5f);
            EXPECT_FLOAT_EQ(d.sy2, 73);
            EXPECT_FLOAT_EQ(d.r, c.r);
            EXPECT_FLOAT_EQ(d.g, c.g);
            EXPECT_FLOAT_EQ(d.b, c.b);
            EXPECT_FLOAT_EQ(d.a, 1);
        }
        EXPECT_EQ(rects, c.rect ? 1 : 0);
        EXPECT_GT(fx::count(calls, "fonts.png"), 0) << "the label is drawn over it";
        // The backdrop rectangles are themselves counted under tiles.png, so they are subtracted;
        // whatever remained would be a blit of the framed strip.
        EXPECT_EQ(fx::count(calls, "tiles.png") - rects, 0) << "no framed strip";
    }
}

// Source columns of a slider blit, classified.
enum Piece { LEFT_CAP, LEFT_CAP_EMPTY, RIGHT_CAP, RIGHT_CAP_FULL, FILLED, EMPTY, KNOB, OTHER };
// Goes mainly by the top left source corner, because filled and empty pieces are cut to varying
// widths and their right edge says nothing. The row matters as much as the column: 149 is the
// empty left cap in row 128 but the full right cap in row 148.
static Piece classify(const DrawCall& d) {
    if (d.sx1 == 114 && d.sy1 == 128 && d.sx2 == 118) return LEFT_CAP;
    if (d.sx1 == 149 && d.sy1 == 128) return LEFT_CAP_EMPTY;
    if (d.sx1 == 145 && d.sy1 == 148) return RIGHT_CAP;
    if (d.sx1 == 149 && d.sy1 == 148) return RIGHT_CAP_FULL;
    if (d.sx1 == 118 && d.sy1 == 128) return FILLED;
    if (d.sx1 == 114 && d.sy1 == 148) return EMPTY;
    if (d.sx1 == 200 && d.sy1 == 0 && d.sx2 == 202) return KNOB;
    return OTHER;
}

// The track spans 120 to 370 with caps of 4 px, so the bar between them runs from 124 to 366,
// which is 242 px. A value of 50 fills 121 px and ends at 245, with the knob 1 px before that
// border. At 0 and 100 there is no knob, and the cap at the far end changes instead.
TEST_F(ButtonTest, SliderAtZeroFiftyAndHundred) {
    struct Case {
        float value;
        Piece left, right;
        int fillEnd; // filled from 124 to here, empty from here to 366
        int knobX;   // -1: no knob
    } cases[] = {
        {0, LEFT_CAP_EMPTY, RIGHT_CAP, 124, -1},
        {50, LEFT_CAP, RIGHT_CAP, 245, 244},
        {100, LEFT_CAP, RIGHT_CAP_FULL, 366, -1},
    };
    for (const Case& c : cases) {
        CButton b;
        b.slider = true;
        b.x = 120;
        b.y = 272;
        b.width = 250;
        b.height = 30;
        b.sliderValue = c.value;
        std::vector<DrawCall> t = drawTiles(b);
        int leftCaps = 0, rightCaps = 0, knobs = 0, filledPieces = 0, emptyPieces = 0;
        // Each pen holds the x where the next piece of its kind must start. It advances by the
        // width of the piece just seen, so a gap, an overlap or a wrong order shows up at the next
        // piece or in the final position.
        int filledPen = 124, emptyPen = c.fillEnd;
        for (const DrawCall& d : t) {
            EXPECT_EQ(d.dy1, 272);
            switch (classify(d)) {
            case LEFT_CAP:
            case LEFT_CAP_EMPTY:
                EXPECT_EQ(classify(d), c.left);
                EXPECT_EQ(d.dx1, 120);
                ++leftCaps;
                break;
            case RIGHT_CAP:
            case RIGHT_CAP_FULL:
                EXPECT_EQ(classify(d), c.right);
                EXPECT_EQ(d.dx1, 366);
                ++rightCaps;
                break;
            case FILLED:
                EXPECT_EQ(d.dx1, filledPen) << "filled pieces follow each other";
                EXPECT_LE(d.sx2 - d.sx1, 30);
                filledPen += static_cast<int>(d.sx2 - d.sx1);
                ++filledPieces;
                break;
            case EMPTY:
                EXPECT_EQ(d.dx1, emptyPen);
                EXPECT_LE(d.sx2 - d.sx1, 30);
                emptyPen += static_cast<int>(d.sx2 - d.sx1);
                ++emptyPieces;
                break;
            case KNOB:
                EXPECT_EQ(d.dx1, c.knobX);
                ++knobs;
                break;
            case OTHER:
                ADD_FAILURE() << "unexpected source " << d.sx1 << "," << d.sy1;
            }
        }
        EXPECT_EQ(leftCaps, 1);
        EXPECT_EQ(rightCaps, 1);
        EXPECT_EQ(filledPen, c.fillEnd) << "value " << c.value;
        EXPECT_EQ(emptyPen, 366) << "value " << c.value;
        // At value 0 a filled piece is still expected although filledPen must stay at 124, so that
        // piece has zero width. The same holds for the empty piece at value 100.
        EXPECT_GE(filledPieces, 1) << "the first piece is always issued";
        EXPECT_GE(emptyPieces, 1);
        EXPECT_EQ(knobs, c.knobX < 0 ? 0 : 1);
        EXPECT_EQ(fx::count(record([&] { b.draw(game); }), "fonts.png"), 0) << "no label";
    }
}

// The hit area is 20 px wider than the track on both sides, 100 to 390 with both ends included,
// while the top edge gets no margin.
TEST_F(ButtonTest, SliderHitMarginAndClickValue) {
    CButton b;
    b.slider = true;
    b.x = 120;
    b.y = 272;
    b.width = 250;
    b.height = 30;
    b.sliderValue = 50;
    EXPECT_TRUE(b.inside(100, 280)) << "20 px left still hits";
    EXPECT_FALSE(b.inside(99, 280)) << "21 px left misses";
    EXPECT_TRUE(b.inside(390, 280));
    EXPECT_FALSE(b.inside(391, 280));
    EXPECT_FALSE(b.inside(200, 271)) << "no margin above";

    struct Click {
        float x, value;
    } clicks[] = {{100, 0}, {120, 0}, {245, 50}, {370, 100}, {390, 100}};
    // Clicks in the side margins clamp to 0 or 100, and 245, the middle of 120 to 370, gives 50.
    // The menu's lastSliderValue must follow the button's value on each click.
    for (const Click& c : clicks) {
        b.sliderClicked(c.x, game);
        EXPECT_FLOAT_EQ(b.sliderValue, c.value) << c.x;
        EXPECT_FLOAT_EQ(game->menu.lastSliderValue, c.value) << c.x;
    }
}

// Both far edges count as hits, so a button at x 10 with width 30 reacts at 10 and at 40. A tenth
// of a pixel outside misses.
TEST_F(ButtonTest, BoundsAreInclusive) {
    CButton b;
    b.x = 10;
    b.y = 20;
    b.width = 30;
    b.height = 40;
    struct P {
        float x, y;
        bool in;
    } points[] = {{10, 20, true},     {40, 60, true},  {40, 20, true},     {10, 60, true}, {9.9f, 30, false},
                  {40.1f, 30, false}, {20, 19.9f, false}, {20, 60.1f, false}};
    for (const P& p : points) EXPECT_EQ(b.inside(p.x, p.y), p.in) << p.x << "," << p.y;
}

TEST_F(ButtonTest, FitWithPaddingAndRefitAfterLanguageChange) {
    // The test still reads b after two further addButton calls, so adding buttons must not move
    // those already in the list.
    CButton* b = game->menu.buttonList.addButton(BA_LINK_HINTS, 432, 317, "HELP", 0, 0, true, false);
    b->font = FONT_SMALL;
    b->fitToStringSize(game, 4, 2);
    EXPECT_FLOAT_EQ(b->width, 21) << "\"ab\" measures 17 in the small font";
    EXPECT_FLOAT_EQ(b->height, 23);
    EXPECT_TRUE(b->fitted);
    // The padding is kept on the button so that a later refit can apply it again: 17 + 4 = 21 now,
    // 38 + 4 = 42 with the German text.
    EXPECT_EQ(b->fitPadX, 4);
    EXPECT_EQ(b->fitPadY, 2);
    EXPECT_FLOAT_EQ(b->textOffsetY, 1);
    EXPECT_FLOAT_EQ(b->textOffsetX, 0);

    // A centred framed label and an uncentred one beside it.
    CButton* framed = game->menu.buttonList.addButton(BA_OPTIONS_OK, 0, 0, "HELP", 210, 40, true, false);
    CButton* left = game->menu.buttonList.addButton(BA_ENGLISH, 0, 0, "HELP", 154, 33, false, false);
    left->textOffsetX = 5;

    // The language has to change before repositionButtonTexts, which measures the text that is
    // current at that moment.
    game->text.contents.setLang(LANG_GERMAN); // "abab": 38 px
    game->menu.repositionButtonTexts();
    EXPECT_FLOAT_EQ(b->width, 42);
    EXPECT_FLOAT_EQ(b->height, 23);
    EXPECT_FLOAT_EQ(framed->width, 210) << "only fitted buttons change size";
    short w = 0, h = 0;
    game->text.textsize("HELP", FONT_LARGE, w, h, 5);
    EXPECT_FLOAT_EQ(framed->textOffsetX, (210 - w) * 0.5f - 2);
    EXPECT_FLOAT_EQ(left->textOffsetX, 5) << "an uncentred label stays";
}

// Horizontally the label is centred and then moved 2 px left: (210 - 100) / 2 - 2 = 53. Vertically
// there is no such shift.
TEST_F(ButtonTest, CentredLabelOffsets) {
    CButton b;
    b.width = 210;
    b.height = 40;
    b.textKey = "LEVEL"; // 100 px wide in the large font
    b.centerTextX(game);
    b.centerTextY(game);
    EXPECT_FLOAT_EQ(b.textOffsetX, 53);
    EXPECT_FLOAT_EQ(b.textOffsetY, 7);
    b.font = FONT_SMALL;
    // The offset is stored, not computed while drawing, so a font change takes effect only after
    // centring again.
    b.centerTextY(game);
    EXPECT_FLOAT_EQ(b.textOffsetY, 9.5f);
}

// The tint needs both the highlight and mouse icon 0, and it works by setting blue to 0 while red
// and green stay at 1. The language only selects the source row, with German 60 px below English.
TEST_F(ButtonTest, PlayPictureTintedOnlyWhileHoveredAndHighlighted) {
    struct Case {
        bool highlighted;
        int icon;
        Lang lang;
        float sy1;
        float blue;
    } cases[] = {{true, 0, LANG_ENGLISH, 361, 0},
                 {true, 1, LANG_ENGLISH, 361, 1},
                 {false, 0, LANG_ENGLISH, 361, 1},
                 {true, 0, LANG_GERMAN, 421, 0}};
    for (const Case& c : cases) {
        game->config.setLanguage(c.lang);
        CButton b;
        b.flat = b.playButton = true;
        b.x = 239;
        b.y = 378;
        b.width = 162;
        b.height = 59;
        b.highlighted = c.highlighted;
        game->mouseControl.setIcon(static_cast<CMouseControl::MouseIcon>(c.icon));
        std::vector<DrawCall> t = drawTiles(b);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].sx1, 1);
        EXPECT_EQ(t[0].sy1, c.sy1);
        EXPECT_EQ(t[0].sx2, 163);
        EXPECT_EQ(t[0].sy2, c.sy1 + 59);
        EXPECT_EQ(t[0].dx1, 239);
        EXPECT_EQ(t[0].dy1, 378);
        EXPECT_FLOAT_EQ(t[0].r, 1);
        EXPECT_FLOAT_EQ(t[0].g, 1);
        EXPECT_FLOAT_EQ(t[0].b, c.blue);
        // The picture is white again for whatever follows.
        b.highlighted = false;
        EXPECT_FLOAT_EQ(drawTiles(b)[0].b, 1);
    }
}

// The back is drawn first and the icon over it. The icon is centred in a 117 px square, not in the
// 130 px button, and moved 3 px right. The English options icon is 92 by 33, so it lands at 15 +
// 12 + 3 = 30 and 195 + 42 = 237; the halves are truncated.
TEST_F(ButtonTest, BigPictureIconsByActionAndLanguage) {
    struct Case {
        ButtonAction action;
        Lang lang;
        int sx1, sy1, sx2, sy2;
    } cases[] = {
        {BA_OPTIONS, LANG_ENGLISH, 418, 0, 510, 33},     {BA_OPTIONS, LANG_GERMAN, 418, 34, 512, 60},
        {BA_INSTRUCTIONS, LANG_ENGLISH, 418, 61, 497, 140}, {BA_INSTRUCTIONS, LANG_GERMAN, 418, 141, 504, 205},
        {BA_FULLSCREEN, LANG_ENGLISH, 433, 418, 511, 478}, {BA_FULLSCREEN, LANG_GERMAN, 0, 129, 71, 189},
        {BA_QUIT, LANG_ENGLISH, 433, 360, 510, 391},       {BA_QUIT, LANG_GERMAN, 433, 392, 510, 417},
        {BA_TITLE, LANG_GERMAN, 433, 360, 510, 391},
    };
    for (const Case& c : cases) {
        game->config.setLanguage(c.lang);
        CButton b;
        b.flat = b.bigButton = true;
        b.x = 15;
        b.y = 195;
        b.width = b.height = 130;
        b.action = c.action;
        std::vector<DrawCall> t = drawTiles(b);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_TRUE(fx::tileAt(t, 165, 361, 298, 495, 15, 195)) << "back";
        const int iw = c.sx2 - c.sx1, ih = c.sy2 - c.sy1;
        EXPECT_TRUE(fx::tileAt(t, c.sx1, c.sy1, c.sx2, c.sy2, 15 + (117 - iw) / 2 + 3, 195 + (117 - ih) / 2))
            << "action " << c.action << " lang " << c.lang;
    }
    // Hovered back while highlighted with the pointer over it.
    CButton b;
    // The hovered back lies 134 px to the right of the normal one in the source. The position is
    // left at its default, hence the target 0, 0.
    b.flat = b.bigButton = true;
    b.action = BA_QUIT;
    b.highlighted = true;
    game->mouseControl.setIcon(static_cast<CMouseControl::MouseIcon>(0));
    EXPECT_TRUE(fx::tileAt(drawTiles(b), 299, 361, 432, 495, 0, 0));
}

TEST_F(ButtonTest, LevelButtonShowsNumberAndSolvedMark) {
    CButton b;
    b.x = 125;
    b.y = 145;
    b.textKey = "LEVEL";
    b.specialText = true;
    b.specialB = 7;
    b.showSolved = true;
    // Centring measures the table's text, 100 px wide, although draw shows the digit. The offset
    // is therefore -27 and the digit starts at 98, left of the button's own edge at 125.
    b.centerTextX(game);
    b.centerTextY(game);
    std::vector<DrawCall> calls = record([&] { b.draw(game); });
    std::vector<DrawCall> font = fx::on(calls, "fonts.png");
    ASSERT_EQ(font.size(), 1u) << "one digit, not the table's text";
    EXPECT_EQ(font[0].sx1, 84) << "glyph of the digit 7";
    EXPECT_EQ(font[0].sy1, 108);
    EXPECT_EQ(font[0].dx1, 125 + (50 - 100) / 2 - 2) << "centred by the width of the table's text";
    EXPECT_EQ(font[0].dy1, 152);
    EXPECT_TRUE(fx::tileAt(calls, 51, 65, 86, 94, 148, 162));
    b.showSolved = false;
    EXPECT_FALSE(fx::tileAt(record([&] { b.draw(game); }), 51, 65, 86, 94, 148, 162));
}

// Shortcuts fill the slots in call order. A fourth one is refused with false and leaves the count
// at 3.
TEST_F(ButtonTest, AtMostThreeShortcuts) {
    CButton b;
    EXPECT_TRUE(b.setNextShortCut(IK_BACK));
    EXPECT_TRUE(b.setNextShortCut(IK_RESTART));
    EXPECT_TRUE(b.setNextShortCut(IK_INGAMEMENU));
    EXPECT_FALSE(b.setNextShortCut(IK_UNDO));
    EXPECT_EQ(b.shortCutCount, 3);
    EXPECT_EQ(b.shortCuts[0], IK_BACK);
    EXPECT_EQ(b.shortCuts[2], IK_INGAMEMENU);
}

TEST_F(ButtonTest, PlaceMouseTruncatesTheCentre) {
    CButton b;
    b.x = 239;
    b.y = 378;
    b.width = 162;
    b.height = 59;
    b.placeMouse();
    // The centre is 239 + 81 = 320 and 378 + 29.5 = 407.5. The fraction is cut off, so 407 is
    // expected where rounding would give 408.
    EXPECT_EQ(KInput::getMouseX(), 320);
    EXPECT_EQ(KInput::getMouseY(), 407);
}
