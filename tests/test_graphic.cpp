// The game's front over the pictures: tile and sprite frames, the eight
// pictures, the tint setters and the cell-to-frame table.
#include <gtest/gtest.h>

#include <map>

#include "CGraphic.h"
#include "CTiles.h"
#include "EngineFixtures.h"
#include "KGraphic.h"
#include "KInput.h"
#include "Recording.h"
#include "TempFolder.h"

namespace {

// Each test gets a headless engine that has just been reset and an empty recording. TearDown stops
// recording even when a failed ASSERT leaves the test body early, so a recording cannot run on
// into the next test.
class Graphic : public ::testing::Test {
protected:
    void SetUp() override {
        ktest::setHeadless(true);
        ktest::resetEngine();
        ktest::clearRecording();
    }
    void TearDown() override { ktest::stopRecording(); }

    // Records what one drawing step does.
    template <class F> std::vector<ktest::DrawCall> recordOf(F f) { return rec::recordCalls(f); }

    DataFolder data;
    // Refers into `data`, so it must stay declared after it: members are initialized in order of
    // declaration.
    const std::string& folder = data.path;
};

// A frame number with the source rectangle expected for it, as left, top, right and bottom in
// picture pixels.
struct Frame {
    short n;
    float sx1, sy1, sx2, sy2;
};

// Compares the source rectangle only. The frame number is ignored, so callers that check a fixed
// piece pass 0 for it.
void expectSource(const ktest::DrawCall& c, const Frame& f) {
    EXPECT_FLOAT_EQ(c.sx1, f.sx1);
    EXPECT_FLOAT_EQ(c.sy1, f.sy1);
    EXPECT_FLOAT_EQ(c.sx2, f.sx2);
    EXPECT_FLOAT_EQ(c.sy2, f.sy2);
}

TEST_F(Graphic, TileAndSpriteFramesAndTheirBlitKind) {
    CGraphic g;
    g.init(false); // pictures missing: empty, but every call is still recorded
    // Tiles lie 13 to a row in cells of 32 pixels. Frame 12 is the last of the first row (x = 12 *
    // 32 = 384) and 13 starts the second. Frame 84 = 6 * 13 + 6 is column 6 of row 6, so both its
    // left and top are 192.
    const Frame tiles[] = {{0, 0, 0, 32, 32}, {13, 0, 32, 32, 64}, {84, 192, 192, 224, 224}, {12, 384, 0, 416, 32}};
    for (const Frame& f : tiles) {
        SCOPED_TRACE(f.n);
        auto calls = recordOf([&] { g.blitTile(f.n, 64, 96, 1, 0, 1, CImages::IMG_TILES); });
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].op, ktest::Op::BlitAlphaRect);
        EXPECT_EQ(calls[0].name, "tiles.png");
        expectSource(calls[0], f);
        EXPECT_FLOAT_EQ(calls[0].dx1, 64);
        EXPECT_FLOAT_EQ(calls[0].dy1, 96);
    }
    // Sprites use the same 13 columns of the same picture, but their first row starts at y = 208.
    // Frame 14 is column 1 of row 1: x = 32, y = 208 + 32 = 240.
    const Frame sprites[] = {{0, 0, 208, 32, 240}, {14, 32, 240, 64, 272}};
    for (const Frame& f : sprites) {
        SCOPED_TRACE(f.n);
        auto calls = recordOf([&] { g.blitSprite(f.n, 5, 6, 1, 0, 1); });
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].op, ktest::Op::BlitAlphaRect);
        EXPECT_EQ(calls[0].name, "tiles.png");
        expectSource(calls[0], f);
    }
    // Any alpha, angle or zoom off its neutral value takes the Fx path, about
    // the frame's centre, with alpha as the blend.
    struct Fx {
        float alpha, angle, zoom;
    } fx[] = {{0.5f, 0, 1}, {1, 90, 1}, {1, 0, 0.5f}, {1, -0.001f, 1}};
    // The first three cases move one value each off neutral. The last shows that the angle is
    // compared exactly and with its sign: even -0.001 must leave the plain path.
    for (const Fx& f : fx) {
        SCOPED_TRACE(testing::Message() << f.alpha << " " << f.angle << " " << f.zoom);
        auto calls = recordOf([&] {
            g.blitTile(84, 10, 20, f.alpha, f.angle, f.zoom, CImages::IMG_CHEESE);
            g.blitSprite(14, 10, 20, f.alpha, f.angle, f.zoom);
        });
        ASSERT_EQ(calls.size(), 2u);
        for (const auto& c : calls) {
            EXPECT_EQ(c.op, ktest::Op::BlitAlphaRectFx);
            EXPECT_FLOAT_EQ(c.blend, f.alpha);
            EXPECT_FLOAT_EQ(c.angle, f.angle);
            EXPECT_FLOAT_EQ(c.zoom, f.zoom);
            EXPECT_FLOAT_EQ(c.cx, 0);
            EXPECT_FLOAT_EQ(c.cy, 0);
            EXPECT_FLOAT_EQ(c.dx1, 10);
            // The target stays the unscaled 32-pixel cell (20 + 32 = 52) even at zoom 0.5, since
            // zoom is handed on as a parameter and not worked into the rectangle.
            EXPECT_FLOAT_EQ(c.dy2, 52);
        }
        EXPECT_EQ(calls[0].name, "cheese_32x32.png");
        expectSource(calls[0], {84, 192, 192, 224, 224});
        expectSource(calls[1], {14, 32, 240, 64, 272});
    }
}

// Without init() there are no picture objects, so each drawing call and the tint setter must
// return quietly instead of following a null pointer. The last call passes a null picture
// outright.
TEST_F(Graphic, NothingDrawsBeforeThePicturesExist) {
    CGraphic g;
    auto calls = recordOf([&] {
        g.blitTile(1, 0, 0, 1, 0, 1, CImages::IMG_TILES);
        g.blitSprite(1, 0, 0, 0.5f, 0, 1);
        g.drawBackground();
        g.drawMedal(0, 0);
        g.drawTitleMouse(0, 0);
        g.setBlitColorGreen();
        g.stretchAlphaRectCAM(nullptr, 0, 0, 1, 1, 0, 0, 1, 1, 1, 0, false, false, 0, 0);
    });
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(g.images.getImage(CImages::IMG_TILES), nullptr);
}

TEST_F(Graphic, FixedPiecesAndTints) {
    CGraphic g;
    g.init(false);
    // Nine calls make six records: the three tint setters draw nothing themselves and show only in
    // the colour of the blits after them. The indexes below are therefore background, medal, title
    // mouse, green tile, tinted sprite and stretch.
    auto calls = recordOf([&] {
        g.drawBackground();
        g.drawMedal(11, 12);
        g.drawTitleMouse(75, 15);
        g.setBlitColorGreen();
        g.blitTile(0, 0, 0, 1, 0, 1, CImages::IMG_TILES);
        g.setBlitColorSprites(0.5f, 0.25f, 2);
        g.blitSprite(0, 0, 0, 1, 0, 1);
        // The sprite tint would otherwise carry over to the stretch. Its red was 0.5, so the red
        // of 1 expected there proves the reset.
        g.setBlitColorNormal();
        g.stretchAlphaRectCAM(g.images.getImage(CImages::IMG_TILES), 151.25f, 208, 176, 219.5f, 1, 2, 3, 4, 0.5f, 30,
                              true, false, 6, 7);
    });
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].op, ktest::Op::BlitRect);
    EXPECT_EQ(calls[0].name, "background.png");
    expectSource(calls[0], {0, 0, 0, 640, 480});
    EXPECT_EQ(calls[1].op, ktest::Op::BlitAlphaRect);
    expectSource(calls[1], {0, 342, 140, 417, 215});
    EXPECT_FLOAT_EQ(calls[1].dx1, 11);
    EXPECT_FLOAT_EQ(calls[1].dy1, 12);
    expectSource(calls[2], {0, 0, 240, 489, 360});
    EXPECT_FLOAT_EQ(calls[2].dx1, 75);
    EXPECT_FLOAT_EQ(calls[3].r, 0);
    EXPECT_FLOAT_EQ(calls[3].g, 1);
    EXPECT_FLOAT_EQ(calls[3].b, 0);
    EXPECT_FLOAT_EQ(calls[4].r, 0.5f);
    EXPECT_FLOAT_EQ(calls[4].g, 0.25f);
    EXPECT_FLOAT_EQ(calls[4].b, 1); // clamped
    EXPECT_FLOAT_EQ(calls[4].a, 1);
    const ktest::DrawCall& s = calls[5];
    EXPECT_EQ(s.op, ktest::Op::StretchAlphaRect);
    EXPECT_FLOAT_EQ(s.r, 1);
    EXPECT_FLOAT_EQ(s.sx1, 151.25f);
    EXPECT_FLOAT_EQ(s.sy2, 219.5f);
    EXPECT_FLOAT_EQ(s.dx2, 3);
    EXPECT_FLOAT_EQ(s.blend, 0.5f);
    EXPECT_FLOAT_EQ(s.angle, 30);
    EXPECT_TRUE(s.flipX);
    EXPECT_FLOAT_EQ(s.cx, 6);
    EXPECT_FLOAT_EQ(s.cy, 7);
}

// The pictures must be on disk before init(), which loads them. All are plain magenta, the key
// colour, so whether a picture covers the grey or vanishes tells how it was loaded.
TEST_F(Graphic, EightPicturesLoadWithTheirKeysAndWallSheetsOpaque) {
    const fixtures::Rgba magenta = {255, 0, 255, 255};
    // In the order of CImages::ImageName, because the loops below use one index for both. A new
    // picture needs its file name here at the same position.
    const char* files[] = {"tiles.png", "doors.png", "background.png", "fonts.png",
                           "fonts2.png", "walls_32x32.png", "bigwalls_32x32.png", "cheese_32x32.png"};
    for (const char* f : files)
        fixtures::writeFilled(folder + "/" + f, 4, 4, magenta);
    CGraphic g;
    g.init(false);
    for (int i = 0; i < CImages::IMAGE_COUNT; ++i) {
        KGraphic* p = g.images.getImage(static_cast<CImages::ImageName>(i));
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->getName(), files[i]);
        EXPECT_EQ(p->getWidth(), 4);
    }
    // Over a drawn background, keyed pictures leave it showing; the wall
    // sheets, loaded without key and alpha, cover it.
    fixtures::writeFilled(folder + "/grey.png", 640, 480, {100, 100, 100, 255});
    KGraphic grey;
    grey.loadPicture((folder + "/grey.png").c_str(), true, false);
    grey.blitRect(0, 0, 640, 480, 0, 0);
    // Drawn 10 pixels apart and 4 wide, the pictures do not overlap, so the pixel sampled at i *
    // 10 + 1 belongs to picture i alone.
    for (int i = 0; i < CImages::IMAGE_COUNT; ++i)
        g.images.getImage(static_cast<CImages::ImageName>(i))->blitAlphaRect(0, 0, 4, 4, i * 10, 0);
    g.gameWindow.window->flipBackBuffer(true);
    for (int i = 0; i < CImages::IMAGE_COUNT; ++i) {
        SCOPED_TRACE(files[i]);
        const bool wall = i == CImages::IMG_WALLS || i == CImages::IMG_BIGWALLS;
        fixtures::Pixel px = fixtures::framePixel(i * 10 + 1, 1);
        EXPECT_TRUE(wall ? fixtures::near(px, 255, 0, 255) : fixtures::near(px, 100, 100, 100)) << px;
    }
    // Width 0 shows that the pixels are gone, while the pointer from getImage() stays non-null.
    g.images.releaseImages(); // data freed, objects kept
    EXPECT_EQ(g.images.getImage(CImages::IMG_TILES)->getWidth(), 0);
    EXPECT_NE(g.images.getImage(CImages::IMG_TILES), nullptr);
}

TEST_F(Graphic, WindowOpensWithTheGameSizeAndPointerGoesToTheCorner) {
    CGraphic g;
    EXPECT_TRUE(g.useOpenGL);
    g.init(false);
    ASSERT_NE(g.gameWindow.window, nullptr);
    EXPECT_FALSE(g.gameWindow.fullscreen);
    EXPECT_EQ(g.gameWindow.width, 640);
    EXPECT_EQ(g.gameWindow.height, 480);
    EXPECT_EQ(g.gameWindow.maxFrameRate, 60);
    g.mouseToCorner();
    // One past the last pixel in both directions, as the picture ends at 639, 479.
    EXPECT_EQ(KInput::getMouseX(), 640);
    EXPECT_EQ(KInput::getMouseY(), 480);
    g.gameWindow.window->flipBackBuffer(true);
    EXPECT_EQ(ktest::framesPresented(), 1);
    unsigned char r, gr, b;
    // Only the return value counts here: true for the last pixel inside the frame, false for the
    // first column outside it.
    EXPECT_TRUE(ktest::framePixel(639, 479, r, gr, b));
    EXPECT_FALSE(ktest::framePixel(640, 0, r, gr, b));
}

// Several cell values share a frame (22 and 28 both give 13), so a frame number cannot be turned
// back into a cell value.
TEST(Tiles, FrameOfEveryCellContent) {
    // Value -> frame; everything not listed is 0.
    std::map<int, int> expected = {{2, 84},  {4, 7},   {22, 13}, {28, 13}, {23, 64}, {24, 66}, {25, 67}, {26, 68},
                                   {27, 69}, {29, 15}, {30, 72}, {31, 73}, {37, 6},  {51, 6},  {38, 5},  {50, 5},
                                   {39, 3},  {40, 4},  {49, 4},  {46, 16}, {47, 17}, {48, 18}, {52, 28}, {53, 29},
                                   {54, 30}, {55, 32}, {58, 31}, {59, 33}, {60, 34}, {61, 35}, {62, 36}};
    // A run with a constant offset: 5 gives 11 and 21 gives 27.
    for (int t = 5; t <= 21; ++t)
        expected[t] = t + 6;
    // A second run, from 32 giving 86 to 36 giving 90. Neither run overlaps a value listed above.
    for (int t = 32; t <= 36; ++t)
        expected[t] = t + 54;
    CTiles tiles;
    // Goes past 62, the highest value listed, so that values beyond the table are also held to
    // frame 0.
    for (int t = 0; t <= 70; ++t) {
        SCOPED_TRACE(t);
        const int want = expected.count(t) ? expected[t] : 0;
        EXPECT_EQ(tiles.tileNumber(static_cast<CTiles::TileType>(t)), want);
    }
    // The loop knows cells only by number. These two tie the named values to their frames, so
    // renumbering the enumeration alone is noticed.
    EXPECT_EQ(tiles.tileNumber(CTiles::TT_EXIT), 84);
    EXPECT_EQ(tiles.tileNumber(CTiles::TT_WALL_BIG), 0);
}

} // namespace
