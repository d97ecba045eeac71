/*
 * Checks what the back and front layers of the playfield draw, by recording picture calls instead
 * of comparing pixels. A test paints a board, records a layer with back() or front(), picks the
 * calls of one cell by their destination and turns their source rectangles into frame numbers. The
 * order of the calls matters, since later ones cover earlier ones. The pictures are shared by the
 * whole suite while the board is new for each test, so a test that alters a picture has to restore
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "CGraphic.h"
#include "CPlayfield.h"
#include "EngineFixtures.h"
#include "KGraphic.h"
#include "KMiscTools.h"
#include "KTest.h"
#include "Recording.h"
#include "TempFolder.h"

namespace {

using ktest::DrawCall;
using ktest::Op;

// One window and its eight pictures for the whole program: every picture
// operation is recorded whether or not the picture has pixels. The two wall
// sheets load, the other pictures stay empty.
class BoardDrawing : public ::testing::Test {
protected:
    // The sheets must be on disk before init loads the pictures. Both are 8 sprites wide: 256x192
    // holds 48 sprites, 256x256 holds 64.
    static void SetUpTestSuite()
    {
        ktest::setHeadless(true);
        folder = new DataFolder("tandrel_draw");
        fixtures::writeGrey(folder->file("walls_32x32.png"), 256, 192);
        fixtures::writeGrey(folder->file("bigwalls_32x32.png"), 256, 256);
        graphic = new CGraphic();
        graphic->init(false);
    }
    // Goes in reverse order of creation, so the folder outlives the pictures loaded from it.
    static void TearDownTestSuite()
    {
        delete graphic;
        graphic = nullptr;
        delete folder;
        folder = nullptr;
    }
    // A new board keeps the moves, drag and exit set by one test out of the next.
    void SetUp() override { board = new CPlayfield(); }
    void TearDown() override { delete board; }

    std::vector<DrawCall> back()
    {
        return rec::recordCalls([this] { board->drawPlayfieldBack(graphic); });
    }
    std::vector<DrawCall> front()
    {
        return rec::recordCalls([this] { board->drawPlayfieldFront(graphic); });
    }
    // The calls drawn with their top left at cell (x, y), in order.
    static std::vector<DrawCall> at(const std::vector<DrawCall>& calls, int x, int y)
    {
        // The test on dx1 drops pictures set in from the cell's left edge, such as the exit hole,
        // which starts 2 pixels in. dy1 is not held to the edge, so a wall drawn 7 pixels down
        // still counts for its cell.
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls)
            if (int(c.dx1) / 32 == x && int(c.dy1) / 32 == y && int(c.dx1) % 32 == 0)
                out.push_back(c);
        return out;
    }
    // Frame number of a tile frame call on "tiles.png" (13 per row).
    static int tileFrame(const DrawCall& c)
    {
        EXPECT_EQ(c.name, "tiles.png");
        EXPECT_EQ(c.sx2 - c.sx1, 32);
        EXPECT_EQ(c.sy2 - c.sy1, 32);
        // For example, sx1 32 and sy1 64 give 1 + 13 * 2 = 27.
        return int(c.sx1) / 32 + 13 * (int(c.sy1) / 32);
    }
    static int sheetSprite(const DrawCall& c) { return int(c.sx1) / 32 + 8 * (int(c.sy1) / 32); }

    static DataFolder* folder;
    static CGraphic* graphic;
    CPlayfield* board = nullptr;
};

DataFolder* BoardDrawing::folder = nullptr;
CGraphic* BoardDrawing::graphic = nullptr;

} // namespace

TEST_F(BoardDrawing, FloorWaterAndGrassFrames)
{
    paintBoard(board->level, {"~g~.", "~g.#~", "..~~..~", ".....~~"});
    board->level.color[CLevelData::index(2, 1)] = 0;
    board->level.color[CLevelData::index(3, 1)] = 0; // the wall's stored colour
    board->level.color[CLevelData::index(5, 2)] = 2;
    board->level.color[CLevelData::index(0, 3)] = 7; // any colour but 0 and 2
    board->level.color[CLevelData::index(1, 3)] = 0;
    std::vector<DrawCall> calls = back();

    struct Case {
        int x, y;
        std::vector<int> frames;
    };
    // Floor takes frame 0, 1 or 2 for colour 1, 2 or 0. Water takes two calls: frame 0, then an
    // edge chosen by the cell above, which is 3, 4 or 5 for colour 1, 2 or 0 and 6 for water. So
    // (5, 3), below the floor of colour 2, gets 0 and 4.
    const Case cases[] = {
        {0, 0, {0, 3}}, // top row: the row above counts as dry colour 1
        {0, 1, {0, 6}}, // water under water
        {1, 0, {8}},    // grass at (1, 0)
        {1, 1, {10}},   // grass at (1, 1)
        {2, 1, {2}},    // floor of colour 0
        {3, 1, {}},     // a wall draws nothing in the back layer
        {2, 2, {0, 5}}, // water under dry colour 0
        {3, 2, {0, 5}}, // water under a wall: the wall's stored colour 0
        {5, 2, {1}},    // floor of colour 2
        {5, 3, {0, 4}}, // water under colour 2
        {6, 2, {0, 3}}, // water under colour 1
        {6, 3, {0, 6}}, // water under water
        {0, 3, {0}},    // colour 7 draws as colour 1
        {1, 3, {2}},    // colour 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "cell (" << c.x << ", " << c.y << ")");
        std::vector<DrawCall> cell = at(calls, c.x, c.y);
        // Stops here on a wrong count, because the loop below indexes both lists together.
        ASSERT_EQ(cell.size(), c.frames.size());
        for (size_t i = 0; i < cell.size(); i++) {
            EXPECT_EQ(cell[i].op, Op::BlitAlphaRect);
            EXPECT_EQ(tileFrame(cell[i]), c.frames[i]);
        }
    }
    // Grass parity over the whole board.
    paintBoard(board->level, {"gg", "gg"});
    // The frame is 7 + (x & 1) + 2 * (y & 1), so the pattern repeats every two cells both ways.
    calls = back();
    EXPECT_EQ(tileFrame(at(calls, 0, 0)[0]), 7);
    EXPECT_EQ(tileFrame(at(calls, 1, 0)[0]), 8);
    EXPECT_EQ(tileFrame(at(calls, 0, 1)[0]), 9);
    EXPECT_EQ(tileFrame(at(calls, 1, 1)[0]), 10);
}

TEST_F(BoardDrawing, EveryCellOnceThenTheExitHole)
{
    paintBoard(board->level, {});
    struct Case {
        int exitX, exitY, kind;
        float sx, dx, dy;
    };
    // The exit cell counts from 1: exitX 20 lands at 32 * 19 + 2 = 610 and exitY 15 at 32 * 14 + 2
    // = 450. The holes lie side by side, 27 pixels wide, so kind 2 starts at 198 + 2 * 27 = 252.
    const Case cases[] = {{1, 1, 0, 198, 2, 2}, {1, 1, 2, 252, 2, 2}, {20, 15, 1, 225, 610, 450}};
    for (const Case& c : cases) {
        board->level.exitX = c.exitX;
        board->level.exitY = c.exitY;
        board->level.exitKind = c.kind;
        std::vector<DrawCall> calls = back();
        // 20 * 15 cells of plain floor with one call each, plus the hole. Water would add a second
        // call per cell, so the board is painted without any.
        ASSERT_EQ(calls.size(), 301u);
        const DrawCall& hole = calls.back();
        EXPECT_EQ(hole.op, Op::BlitAlphaRect);
        EXPECT_EQ(hole.name, "tiles.png");
        EXPECT_EQ(hole.sx1, c.sx);
        EXPECT_EQ(hole.sy1, 208);
        EXPECT_EQ(hole.sx2, c.sx + 27);
        EXPECT_EQ(hole.sy2, 236);
        EXPECT_EQ(hole.dx1, c.dx);
        EXPECT_EQ(hole.dy1, c.dy);
    }
}

// The back layer draws the decoration by itself; the front layer draws it again with grass
// beneath. The grass has to come first or it would cover the decoration. Its frame follows the
// cell's parity: 10 at (3, 1) and 9 at (4, 1).
TEST_F(BoardDrawing, DecorationsAloneThenOverGrass)
{
    paintBoard(board->level, {"", "...f"});
    board->level.setTile(4, 1, static_cast<CTiles::TileType>(21));
    std::vector<DrawCall> b = back(), f = front();
    ASSERT_EQ(at(b, 3, 1).size(), 1u);
    EXPECT_EQ(tileFrame(at(b, 3, 1)[0]), 11);
    ASSERT_EQ(at(f, 3, 1).size(), 2u);
    EXPECT_EQ(tileFrame(at(f, 3, 1)[0]), 10); // grass at (3, 1)
    EXPECT_EQ(tileFrame(at(f, 3, 1)[1]), 11);
    ASSERT_EQ(at(f, 4, 1).size(), 2u);
    EXPECT_EQ(tileFrame(at(f, 4, 1)[0]), 9);
    EXPECT_EQ(tileFrame(at(f, 4, 1)[1]), 27);
}

TEST_F(BoardDrawing, CheeseFramesByPieceAndHoles)
{
    struct Case {
        int piece, holes, frame;
    };
    // The frames follow no single formula, so they are listed: piece 52 takes frame 28 without
    // holes but 46 with two. Too many holes are capped, so piece 45 with 9 holes looks the same as
    // with 3.
    const Case cases[] = {
        {45, 0, 0},  {45, 3, 3},  {51, 1, 9},  {49, 0, 4},  {50, 3, 14}, {46, 0, 16}, {47, 2, 23},
        {48, 3, 27}, {52, 2, 46}, {52, 0, 28}, {55, 1, 41}, {58, 3, 58}, {62, 3, 63}, {60, 2, 52},
        {45, 9, 3},  {62, 7, 63}, // more holes than the sheet has frames for: the most it has
    };
    paintBoard(board->level, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "piece " << c.piece << " holes " << c.holes);
        board->level.setTile(6, 4, static_cast<CTiles::TileType>(c.piece));
        board->level.setCheese(6, 4, c.holes);
        std::vector<DrawCall> cell = at(front(), 6, 4);
        ASSERT_EQ(cell.size(), 1u);
        EXPECT_EQ(cell[0].name, "cheese_32x32.png");
        EXPECT_EQ(cell[0].op, Op::BlitAlphaRect);
        // Eight frames per row: frame 46 is column 6 of row 5, so its source starts at (192, 160).
        EXPECT_EQ(cell[0].sx1, 32 * (c.frame % 8));
        EXPECT_EQ(cell[0].sy1, 32 * (c.frame / 8));
        EXPECT_EQ(cell[0].sx2, cell[0].sx1 + 32);
        EXPECT_EQ(cell[0].sy2, cell[0].sy1 + 32);
        EXPECT_EQ(cell[0].dx1, 192);
        EXPECT_EQ(cell[0].dy1, 128);
    }
}

TEST_F(BoardDrawing, BlockOnWaterShowsWaterBehind)
{
    paintBoard(board->level, {"", "", "..~"});
    placeBlock(board->level, 2, 2, 2, 2, 1);
    // The back layer draws the water as if no block were there, with edge frame 3 for the dry cell
    // above. The front layer adds just the block, here frame 1 of its sheet.
    std::vector<DrawCall> b = at(back(), 2, 2), f = at(front(), 2, 2);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(tileFrame(b[0]), 0);
    EXPECT_EQ(tileFrame(b[1]), 3);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].name, "cheese_32x32.png");
    EXPECT_EQ(f[0].sx1, 32);
}

TEST_F(BoardDrawing, PushableAndSeeThroughBlocks)
{
    paintBoard(board->level, {});
    placeBlock(board->level, 3, 3, 4, 3);
    board->moveMap.setMove(3, 3, 4);
    board->moveMap.setMove(4, 3, 4);
    // The see-through flag belongs to a cell, not to a block: one half of this block is drawn
    // solid and the other blended.
    board->moveMap.setTransparent(4, 3);
    std::vector<DrawCall> calls = front();
    ASSERT_EQ(calls.size(), 2u);
    // Pushable pieces look like any other: the green tint is set on "tiles.png".
    for (const DrawCall& c : calls) {
        EXPECT_EQ(c.name, "cheese_32x32.png");
        EXPECT_EQ(c.r, 1);
        EXPECT_EQ(c.g, 1);
        EXPECT_EQ(c.b, 1);
    }
    EXPECT_EQ(calls[0].op, Op::BlitAlphaRect);
    EXPECT_EQ(calls[1].op, Op::BlitAlphaRectFx);
    EXPECT_FLOAT_EQ(calls[1].blend, 0.6f);
    EXPECT_EQ(calls[1].angle, 0);
    EXPECT_EQ(calls[1].zoom, 1);
    EXPECT_EQ(calls[1].dx1, 128);
    // "tiles.png" is white again afterwards.
    board->level.setTile(0, 0, CTiles::TT_GRASS);
    // Grass comes from "tiles.png", so a tint left over from front() would show up in its colour
    // here.
    std::vector<DrawCall> grass = at(back(), 0, 0);
    ASSERT_EQ(grass.size(), 1u);
    EXPECT_EQ(grass[0].g, 1);
    EXPECT_EQ(grass[0].r, 1);
}

TEST_F(BoardDrawing, DraggedBlockIsLeftToTheDrag)
{
    paintBoard(board->level, {});
    placeBlock(board->level, 3, 3, 4, 4);
    placeBlock(board->level, 8, 8, 8, 8);
    for (int x = 3; x <= 4; x++)
        for (int y = 3; y <= 4; y++)
            board->moveMap.setMove(x, y, 2);
    // A different code from the big block's 2, so that a drag can hide one block without the
    // other.
    board->moveMap.setMove(8, 8, 5);
    EXPECT_EQ(front().size(), 5u); // no drag: every piece

    board->moveBlock.drag.active = true;
    struct Case {
        PlayerState dir;
        size_t pieces;
    };
    // Only the block whose code matches the drag's direction is hidden.
    const Case cases[] = {{PS_LEFT, 1}, {PS_DOWN, 4}, {PS_UP, 5}, {PS_RIGHT, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        // PS_LEFT matches code 2 and hides the four cells of the big block, leaving 1 call.
        // PS_DOWN matches code 5 and hides the single one, leaving 4. No block here carries the
        // code for up or right, so all 5 stay.
        board->moveBlock.drag.dir = c.dir;
        EXPECT_EQ(front().size(), c.pieces);
    }
}

TEST_F(BoardDrawing, WallSpritesAndCrops)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int x, y;
        const char* sheet;
        int sprite;
        float top, bottom; // source rows drawn within the sprite
        bool grass;
    };
    // A sprite cropped at the top shows its rows 7 to 32, one cropped at the bottom its rows 0 to
    // 24. The uncovered strip would be bare, so these cells get grass underneath, while a full
    // sprite needs none.
    const Case cases[] = {
        {"lone small wall", {"", "", ".#"}, 1, 2, "walls_32x32.png", 44, 0, 32, false},
        {"small walls above and below", {"", ".#", ".#", ".#"}, 1, 2, "walls_32x32.png", 45, 0, 32, false},
        {"inside small walls", {"", "###", "###", "###"}, 1, 2, "walls_32x32.png", 0, 0, 32, false},
        {"big wall, nothing around", {"", "", "", "...H"}, 3, 3, "bigwalls_32x32.png", 5, 0, 32, false},
        {"big wall of the second kind, nothing around", {"", "", "", "...h"}, 3, 3, "bigwalls_32x32.png",
         37, 7, 32, true},
        {"big wall under a big wall only", {"", "", "...H", "...H"}, 3, 3, "bigwalls_32x32.png", 4, 0, 24,
         true},
        {"second kind with big walls left and right", {"", "", "", "..HhH"}, 3, 3, "bigwalls_32x32.png", 25,
         7, 32, true},
        {"field of big walls", {"", "HHHHH", "HHHHH", "HHHHH", "HHHHH", "HHHHH"}, 2, 3,
         "bigwalls_32x32.png", 45, 0, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paintBoard(board->level, c.rows);
        std::vector<DrawCall> cell = at(front(), c.x, c.y);
        // A crop at the top is drawn 7 pixels down, so look for it there too.
        if (c.top > 0) {
            std::vector<DrawCall> calls = front();
            cell.clear();
            for (const DrawCall& d : calls)
                if (d.dx1 == 32 * c.x && (d.dy1 == 32 * c.y || d.dy1 == 32 * c.y + 7))
                    cell.push_back(d);
        }
        // One call for the wall and one more for the grass; cell[0] and cell.back() below rely on
        // this count.
        ASSERT_EQ(cell.size(), c.grass ? 2u : 1u);
        if (c.grass) {
            EXPECT_EQ(tileFrame(cell[0]), 7 + (c.x & 1) + 2 * (c.y & 1));
        }
        // The wall comes last because it is drawn over the grass.
        const DrawCall& wall = cell.back();
        EXPECT_EQ(wall.op, Op::BlitRect);
        EXPECT_EQ(wall.name, c.sheet);
        EXPECT_EQ(wall.sx1, 32 * (c.sprite % 8));
        EXPECT_EQ(wall.sx2, wall.sx1 + 32);
        // Sprite 37 sits in column 5 of row 4, so cropped at the top it is read from row 128 + 7 =
        // 135 up to 160. At cell (3, 3) it is drawn at 96 + 7 = 103, which leaves the rows in
        // place.
        EXPECT_EQ(wall.sy1, 32 * (c.sprite / 8) + c.top);
        EXPECT_EQ(wall.sy2, 32 * (c.sprite / 8) + c.bottom);
        EXPECT_EQ(wall.dx1, 32 * c.x);
        EXPECT_EQ(wall.dy1, 32 * c.y + c.top);
    }
}

namespace {

// The grass under a cropped wall depends on the wall's sheet: with the sheet freed, the cell draws
// nothing at all in the front layer.
TEST_F(BoardDrawing, WithoutTheBigWallSheetACroppedWallShowsNoGrass)
{
    // Tile 64 with nothing around takes a sprite cropped at the top, over grass.
    paintBoard(board->level, {"", "", "", "...h"});
    ASSERT_EQ(front().size(), 2u); // grass, then the wall
    KGraphic* sheet = graphic->images.getImage(CImages::IMG_BIGWALLS);
    sheet->freePicture();
    EXPECT_TRUE(front().empty());
    // The pictures are shared by the suite, so the sheet has to be loaded again or later tests
    // would find no big walls. Its file is still there, as the folder lives until
    // TearDownTestSuite.
    sheet->loadPicture(KMiscTools::makeFilePath("bigwalls_32x32.png"), true, false, false, 0, nullptr);
    // A width above 0 shows that the sheet really loaded, so the last check tests the drawing and
    // not the loading.
    ASSERT_GT(sheet->getWidth(), 0);
    EXPECT_EQ(front().size(), 2u);
}

} // namespace
