// Framed windows: the pieces of the frame box and their placement.
#include "MenusFixture.h"

using ktest::DrawCall;

// Draws framed windows with recording on and checks the pieces taken from "tiles.png": where they
// land, how they are cut and how they are coloured. Tests tell pieces apart by their source corner
// in the picture, such as (105, 168) for the top edge and x 104 for the interior. Most then pass
// the recorded calls to expectTiled, which proves that the pieces cover the window without gap or
// overlap.
class WindowTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        startGame();
    }
    // The right and bottom edges are exclusive: a window from 10 to 110 is 100 pixels wide. Calls
    // on other pictures are filtered out, so the tests can count pieces.
    std::vector<DrawCall> window(short x1, short y1, short x2, short y2, float alpha = 0.8f) {
        return fx::on(record([&] { game->menu.windowGUI.draw(x1, y1, x2, y2, 1, 1, 1, WT_PLAIN, alpha, false); }),
                      "tiles.png");
    }
    // Every piece lies inside the window and no two overlap: the window is
    // covered exactly once.
    void expectTiled(const std::vector<DrawCall>& t, int x1, int y1, int x2, int y2) {
        // One counter per window pixel, stored row by row. A piece adds one to each pixel it
        // covers, so 0 at the end means a gap and 2 an overlap.
        std::vector<int> cover(static_cast<size_t>((x2 - x1) * (y2 - y1)), 0);
        for (const DrawCall& d : t) {
            const int w = static_cast<int>(d.sx2 - d.sx1), h = static_cast<int>(d.sy2 - d.sy1);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int px = static_cast<int>(d.dx1) + x - x1, py = static_cast<int>(d.dy1) + y - y1;
                    // Must come before the increment, because a pixel outside the window would
                    // index past the counters.
                    ASSERT_TRUE(px >= 0 && py >= 0 && px < x2 - x1 && py < y2 - y1);
                    ++cover[static_cast<size_t>(py * (x2 - x1) + px)];
                }
        }
        for (int c : cover) ASSERT_EQ(c, 1);
    }
};

TEST_F(WindowTest, CentredPlacement) {
    struct Case {
        short w, h;
        int x1, y1;
    } cases[] = {{420, 300, 110, 90}, {500, 420, 70, 30}, {360, 200, 140, 140}, {311, 292, 164, 94}};
    for (const Case& c : cases) {
        std::vector<DrawCall> t = fx::on(
            record([&] { game->menu.windowGUI.drawCentered(c.w, c.h, 1, 1, 1, WT_PLAIN, 0.8f, false); }),
            "tiles.png");
        // The top left and bottom right corner pieces, 5 by 5 pixels each, together pin both the
        // position and the size.
        EXPECT_TRUE(fx::tileAt(t, 100, 168, 105, 173, c.x1, c.y1)) << c.w;
        EXPECT_TRUE(fx::tileAt(t, 135, 203, 140, 208, c.x1 + c.w - 5, c.y1 + c.h - 5)) << c.w;
    }
}

TEST_F(WindowTest, FortyByFortyAtTheOrigin) {
    std::vector<DrawCall> t = window(0, 0, 40, 40);
    // Four corners, four edges and one interior piece: between the corners remain 40 - 2 * 5 = 30
    // pixels, exactly one edge piece, and the interior tile is cut from 32 to 30.
    ASSERT_EQ(t.size(), 9u);
    EXPECT_TRUE(fx::tileAt(t, 100, 168, 105, 173, 0, 0));
    EXPECT_TRUE(fx::tileAt(t, 135, 168, 140, 173, 35, 0));
    EXPECT_TRUE(fx::tileAt(t, 100, 203, 105, 208, 0, 35));
    EXPECT_TRUE(fx::tileAt(t, 135, 203, 140, 208, 35, 35));
    EXPECT_TRUE(fx::tileAt(t, 105, 168, 135, 173, 5, 0));
    EXPECT_TRUE(fx::tileAt(t, 105, 203, 135, 208, 5, 35));
    EXPECT_TRUE(fx::tileAt(t, 100, 173, 105, 203, 0, 5));
    EXPECT_TRUE(fx::tileAt(t, 135, 173, 140, 203, 35, 5));
    EXPECT_TRUE(fx::tileAt(t, 104, 172, 134, 202, 5, 5));
    for (const DrawCall& d : t) {
        EXPECT_EQ(d.op, ktest::Op::BlitAlphaRectFx);
        EXPECT_FLOAT_EQ(d.angle, 0);
        EXPECT_FLOAT_EQ(d.zoom, 1);
        EXPECT_FLOAT_EQ(d.blend, 0.8f);
    }
    expectTiled(t, 0, 0, 40, 40);
}

TEST_F(WindowTest, PieceRunsCutToFit) {
    // 100 wide: three top pieces of 30 and interior columns of 32, 32, 26.
    std::vector<DrawCall> t = window(10, 10, 110, 60);
    std::vector<int> top, interior;
    for (const DrawCall& d : t) {
        if (d.sy1 == 168 && d.sx1 == 105) top.push_back(static_cast<int>(d.dx1));
        // Only the first interior row, which starts 5 pixels below the window's top at 10, so each
        // column counts once.
        if (d.sx1 == 104 && d.dy1 == 15) interior.push_back(static_cast<int>(d.sx2 - d.sx1));
    }
    EXPECT_EQ(top, (std::vector<int>{15, 45, 75}));
    EXPECT_EQ(interior, (std::vector<int>{32, 32, 26}));
    expectTiled(t, 10, 10, 110, 60);

    // The full-screen window of instructions and credits.
    t = window(5, 5, 635, 475);
    int topPieces = 0, shortTop = 0, rows = 0, lastRowH = 0, cols = 0, lastColW = 0;
    for (const DrawCall& d : t) {
        if (d.sy1 == 168 && d.sx1 == 105) {
            ++topPieces;
            // The inner width is 630 - 10 = 620, which takes twenty edge pieces of 30 and one cut
            // to 20.
            if (d.sx2 - d.sx1 == 20) ++shortTop;
        }
        if (d.sx1 == 104 && d.dx1 == 10) {
            ++rows;
            // Overwritten by each row, so it ends up as the height of the row drawn last. The
            // inner height of 460 is 14 * 32 + 12, hence 15 rows with the last one cut to 12; the
            // width of 620 is 19 * 32 + 12, hence 20 columns.
            lastRowH = static_cast<int>(d.sy2 - d.sy1);
        }
        if (d.sx1 == 104 && d.dy1 == 10) {
            ++cols;
            lastColW = static_cast<int>(d.sx2 - d.sx1);
        }
    }
    EXPECT_EQ(topPieces, 21);
    EXPECT_EQ(shortTop, 1);
    EXPECT_EQ(rows, 15);
    EXPECT_EQ(lastRowH, 12);
    EXPECT_EQ(cols, 20);
    EXPECT_EQ(lastColW, 12);
    expectTiled(t, 5, 5, 635, 475);
}

TEST_F(WindowTest, ThinWindowsHaveNoInterior) {
    // Two corners of 5 pixels use up the whole width of 10, so nothing is left between them for a
    // top edge or an interior; the side edges still fill the 40 pixels between the corners.
    std::vector<DrawCall> t = window(0, 0, 10, 50);
    for (const DrawCall& d : t) {
        EXPECT_FALSE(d.sx1 == 104) << "no interior";
        EXPECT_FALSE(d.sy1 == 168 && d.sx1 == 105) << "no top edge";
    }
    expectTiled(t, 0, 0, 10, 50);
    t = window(0, 0, 50, 10);
    for (const DrawCall& d : t) EXPECT_FALSE(d.sy1 == 173) << "no side edges";
}

TEST_F(WindowTest, TintForTheWindowOnlyAndAlphaForEveryPiece) {
    std::vector<DrawCall> t =
        fx::on(record([&] { game->menu.windowGUI.draw(0, 0, 100, 100, 0.5f, 0.25f, 1, WT_PLAIN, 0.3f, false); }),
               "tiles.png");
    for (const DrawCall& d : t) {
        EXPECT_FLOAT_EQ(d.r, 0.5f);
        EXPECT_FLOAT_EQ(d.g, 0.25f);
        EXPECT_FLOAT_EQ(d.blend, 0.3f);
    }
    // The next tile drawn from the picture is untinted.
    t = fx::on(record([&] { game->graphic.blitTile(0, 0, 0, 1, 0, 1, static_cast<CImages::ImageName>(0)); }),
               "tiles.png");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_FLOAT_EQ(t[0].r, 1);
    EXPECT_FLOAT_EQ(t[0].g, 1);
}
