/*
 * Checks a pushed cheese block from the moment it leaves the grid until it lands as tiles again or
 * sinks. A test paints a small board, joins cells into one block with place, starts the motion
 * with lift and then calls moveBlock once per tick. Sixteen ticks carry the block one cell; if
 * every cell under it is then water, fourteen more sink it and turn that water into floor. The
 * block in motion lives in board.moveBlock, so the grid is read for the result and the block's own
 * state, offset and alpha for the way there.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "CMoveBlock.h"
#include "CPlayfield.h"
#include "MovingFixture.h"

namespace {

// The board's push: lifts the block holding (x, y) off the grid and starts it.
void lift(CPlayfield& board, int x, int y, PlayerState dir) { ASSERT_TRUE(board.pushBlock(x, y, dir, nullptr)); }

// Both corners are inclusive. The piece numbers depend on a cell's place in the rectangle, so this
// is what makes neighbouring cells one block that is pushed as a whole.
void place(CLevelData& level, int x1, int y1, int x2, int y2) {
    for (int x = x1; x <= x2; x++)
        for (int y = y1; y <= y2; y++)
            level.setTile(x, y, static_cast<CTiles::TileType>(CMoveBlock::pieceOf(x1, y1, x2, y2, x, y)));
}

TEST(MoveBlock, PieceTable) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::vector<int>> rows;
    };
    // Rows are indexed from the block's own corner: in the 3 by 3 block at 2, 0, cell 3, 1 is row
    // 1, column 1, the inner piece 55. Blocks one cell wide or high use pieces of their own, 46 to
    // 48 downwards and 49 to 51 across, and a single cell is 45.
    const Case cases[] = {
        {3, 3, 3, 3, {{45}}},
        {2, 0, 4, 2, {{52, 53, 54}, {58, 55, 59}, {60, 61, 62}}},
        {5, 1, 5, 4, {{46}, {47}, {47}, {48}}},
        {0, 7, 3, 7, {{49, 50, 50, 51}}},
        {1, 1, 4, 2, {{52, 53, 53, 54}, {60, 61, 61, 62}}},
        {0, 0, 1, 3, {{52, 54}, {58, 59}, {58, 59}, {60, 62}}},
    };
    for (const Case& c : cases)
        for (int y = c.y1; y <= c.y2; y++)
            for (int x = c.x1; x <= c.x2; x++)
                EXPECT_EQ(CMoveBlock::pieceOf(c.x1, c.y1, c.x2, c.y2, x, y), c.rows[y - c.y1][x - c.x1])
                    << "block " << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " cell " << x << "," << y;
}

TEST(MoveBlock, SlidesSixteenTicksAndLandsOnFloor) {
    CPlayfield board;
    paintBoard(board.level, {"......", "..BB..", "......"});
    place(board.level, 2, 1, 3, 1);
    lift(board, 2, 1, PS_DOWN);
    EXPECT_TRUE(board.moveBlock.isActive());
    for (int t = 1; t <= 15; t++) {
        EXPECT_FALSE(board.moveBlock.moveBlock(&board));
        // Two pixels per tick: after 15 ticks the offset is 30, and the 16th completes the 32 px
        // of a cell.
        EXPECT_EQ(board.moveBlock.offset, 2 * t);
        EXPECT_TRUE(board.moveBlock.isActive());
    }
    // The landing tick writes the pieces back to the grid and ends the motion. False means that
    // the block is not sinking.
    EXPECT_FALSE(board.moveBlock.moveBlock(&board));
    EXPECT_FALSE(board.moveBlock.isActive());
    EXPECT_EQ(board.level.getTile(2, 2), 49);
    EXPECT_EQ(board.level.getTile(3, 2), 51);
    EXPECT_EQ(board.level.getTile(2, 1), 0);
    EXPECT_EQ(board.level.getTile(3, 1), 0);
}

TEST(MoveBlock, SinksIntoWaterOverFourteenTicks) {
    CPlayfield board;
    paintBoard(board.level, {"....", ".B~.", "...."});
    lift(board, 1, 1, PS_RIGHT);
    for (int t = 1; t <= 15; t++)
        EXPECT_FALSE(board.moveBlock.moveBlock(&board));
    EXPECT_TRUE(board.moveBlock.moveBlock(&board)); // lands over water
    EXPECT_EQ(board.moveBlock.state, PS_SINKING);
    int x1, y1, x2, y2;
    // waterRec gives the inclusive cell range of the sinking block and returns its alpha, which is
    // still 1 because the landing tick does not fade yet.
    EXPECT_EQ(board.moveBlock.waterRec(x1, y1, x2, y2), 1.0f);
    EXPECT_EQ(x1, 2); EXPECT_EQ(y1, 1); EXPECT_EQ(x2, 2); EXPECT_EQ(y2, 1);
    for (int t = 1; t <= 13; t++) {
        EXPECT_TRUE(board.moveBlock.moveBlock(&board)) << t;
        EXPECT_TRUE(board.moveBlock.isActive()) << t;
        // While the block sinks, the grid shows neither the block nor the new floor; the water
        // goes only with the last tick.
        EXPECT_EQ(board.level.getTile(2, 1), 0);
        EXPECT_TRUE(board.level.waterAt(2, 1));
    }
    EXPECT_TRUE(board.moveBlock.moveBlock(&board)); // 14th sink tick
    EXPECT_FALSE(board.moveBlock.isActive());
    EXPECT_EQ(board.level.getTile(2, 1), 0);
    EXPECT_FALSE(board.level.waterAt(2, 1));
    // Without a block in motion a tick does nothing and returns false, and waterRec reports -1 as
    // the column with an alpha of 1.
    EXPECT_FALSE(board.moveBlock.moveBlock(&board));
    EXPECT_EQ(board.moveBlock.waterRec(x1, y1, x2, y2), 1.0f);
    EXPECT_EQ(x1, -1);
}

// One whole cell of motion, started by lift beforehand. Over water the last of these ticks only
// begins the sinking, so a test that wants it finished adds 14 more.
void slide(CPlayfield& board) {
    for (int t = 0; t < 16; t++)
        board.moveBlock.moveBlock(&board);
}

TEST(MoveBlock, PartlyOverWaterStaysABlock) {
    CPlayfield board;
    paintBoard(board.level, {".....", ".BB..", "..~..", "....."});
    place(board.level, 1, 1, 2, 1);
    lift(board, 1, 1, PS_DOWN);
    slide(board);
    EXPECT_FALSE(board.moveBlock.isActive());
    EXPECT_EQ(board.level.getTile(1, 2), 49);
    EXPECT_EQ(board.level.getTile(2, 2), 51);
    // Water is kept apart from the tile on it, so a landed block covers it without removing it.
    EXPECT_TRUE(board.level.waterAt(2, 2));
    // Pushed on, it uncovers the water again.
    lift(board, 1, 2, PS_DOWN);
    slide(board);
    EXPECT_EQ(rowsOf(board.level, 5, 4), std::vector<std::string>({".....", ".....", "..~..", ".BB.."}));
}

TEST(MoveBlock, LargeBlockSinksWhollyOverWater) {
    CPlayfield board;
    paintBoard(board.level, {"......", ".BB~~.", ".BB~~.", "......"});
    place(board.level, 1, 1, 2, 2);
    lift(board, 1, 1, PS_RIGHT);
    slide(board);
    EXPECT_FALSE(board.moveBlock.isActive()); // one dry cell keeps it a block
    // The first push left the block on columns 2 and 3, of which only 3 is water. This one brings
    // it to columns 3 and 4, wholly over water, and all four cells become floor.
    lift(board, 2, 1, PS_RIGHT);
    slide(board);
    EXPECT_EQ(board.moveBlock.state, PS_SINKING);
    for (int t = 0; t < 14; t++)
        board.moveBlock.moveBlock(&board);
    EXPECT_EQ(rowsOf(board.level, 6, 4), std::vector<std::string>({"......", "......", "......", "......"}));
}

TEST(MoveBlock, HolesTravelWithTheBlock) {
    CPlayfield board;
    paintBoard(board.level, {"........", "........", "........"});
    // A 2 by 2 block at columns 5-6, rows 0-1, every piece with its own count.
    place(board.level, 5, 0, 6, 1);
    board.level.setCheese(5, 0, 1);
    board.level.setCheese(6, 0, 2);
    board.level.setCheese(5, 1, 3);
    board.level.setCheese(6, 1, 0);
    int x = 5;
    // Each push shifts the block by one cell, so its old and new places overlap in one column. The
    // counts differ from piece to piece, so one overwritten before it was moved on would show.
    for (int push = 0; push < 4; push++, x--) {
        lift(board, x, 0, PS_LEFT);
        slide(board);
    }
    ASSERT_EQ(x, 1);
    EXPECT_EQ(board.level.getTile(1, 0), 52);
    EXPECT_EQ(board.level.cheeseAt(1, 0), 1);
    EXPECT_EQ(board.level.cheeseAt(2, 0), 2);
    EXPECT_EQ(board.level.cheeseAt(1, 1), 3);
    EXPECT_EQ(board.level.cheeseAt(2, 1), 0);
    // The same shift up and down within one column.
    paintBoard(board.level, {".", ".", ".", ".", "."});
    place(board.level, 0, 3, 0, 4);
    board.level.setCheese(0, 3, 2);
    board.level.setCheese(0, 4, 1);
    // Row 3 belongs to the block before and after both pushes: it holds 2 at first, 1 after the
    // push up and 2 again after the push down. Both directions are needed, as a copying order that
    // suits one can spoil the other.
    lift(board, 0, 3, PS_UP);
    slide(board);
    EXPECT_EQ(board.level.cheeseAt(0, 2), 2);
    EXPECT_EQ(board.level.cheeseAt(0, 3), 1);
    lift(board, 0, 2, PS_DOWN);
    slide(board);
    EXPECT_EQ(board.level.cheeseAt(0, 3), 2);
    EXPECT_EQ(board.level.cheeseAt(0, 4), 1);
}

TEST(MoveBlock, InitDropsTheBlockInMotion) {
    CPlayfield board;
    paintBoard(board.level, {"....", ".B~.", "...."});
    lift(board, 1, 1, PS_RIGHT);
    // Five ticks leave the block in the middle of its slide, so init has to end a motion that is
    // really under way.
    for (int t = 0; t < 5; t++)
        board.moveBlock.moveBlock(&board);
    board.moveBlock.init();
    EXPECT_FALSE(board.moveBlock.isActive());
    EXPECT_EQ(board.moveBlock.alpha, 1.0f);
    EXPECT_FALSE(board.moveBlock.moveBlock(&board));
}

TEST(MoveBlock, DrawnAlongItsSlideAndFadingAsItSinks) {
    CGraphic* g = testGraphic();
    CPlayfield board;
    paintBoard(board.level, {"......", ".BB...", "..~~.."});
    place(board.level, 1, 1, 2, 1);
    board.level.setCheese(2, 1, 2);
    lift(board, 1, 1, PS_RIGHT);
    // The block is already off the grid before the first tick, so it has to be drawn at once, one
    // draw for each of its two cells.
    EXPECT_TRUE(record("cheese_32x32.png", [&] { board.moveBlock.drawMoveBlock(g, &board); }).size() == 2);
    for (int t = 1; t <= 15; t++) {
        board.moveBlock.moveBlock(&board);
        auto d = record("cheese_32x32.png", [&] { board.moveBlock.drawMoveBlock(g, &board); });
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0].op, ktest::Op::BlitAlphaRect);
        // Column 1 starts at 32 px and the slide adds 2 px per tick, so at tick 15 the left piece
        // is at 62 and the right one at 94.
        EXPECT_EQ(d[0].dx1, 32 + 2 * t);
        EXPECT_EQ(d[0].dy1, 32);
        EXPECT_EQ(d[1].dx1, 64 + 2 * t);
        // Left piece 49 without holes is frame 4; right piece 51 with two holes frame 12.
        EXPECT_EQ(d[0].sx1, 128); EXPECT_EQ(d[0].sy1, 0);
        // The sheet has eight frames of 32 px to a row, so frame 12 is the fifth of the second
        // row, at 128, 32.
        EXPECT_EQ(d[1].sx1, 128); EXPECT_EQ(d[1].sy1, 32);
    }
    board.moveBlock.moveBlock(&board); // lands on dry ground at columns 2-3
    EXPECT_TRUE(record("cheese_32x32.png", [&] { board.moveBlock.drawMoveBlock(g, &board); }).empty());

    // Down from row 1 both cells come over the water of row 2, columns 2 and 3, so this time the
    // block sinks.
    lift(board, 2, 1, PS_DOWN);
    for (int t = 0; t < 16; t++)
        board.moveBlock.moveBlock(&board);
    ASSERT_EQ(board.moveBlock.state, PS_SINKING);
    for (int t = 1; t <= 13; t++) {
        board.moveBlock.moveBlock(&board);
        float a = board.moveBlock.alpha;
        auto d = record("cheese_32x32.png", [&] { board.moveBlock.drawMoveBlock(g, &board); });
        ASSERT_EQ(d.size(), 2u);
        // Sinking uses the blended draw instead of the plain one of the slide. The block stays at
        // 64, 64 and 96, 64, and only its alpha changes.
        EXPECT_EQ(d[0].op, ktest::Op::BlitAlphaRectFx);
        EXPECT_FLOAT_EQ(d[0].blend, a);
        EXPECT_EQ(d[0].dx1, 64); EXPECT_EQ(d[0].dy1, 64);
        EXPECT_EQ(d[1].dx1, 96); EXPECT_EQ(d[1].dy1, 64);
        // The floor fades in under it.
        auto floor = drawsOn("tiles.png");
        ASSERT_EQ(floor.size(), 2u);
        // The two blends add up to 1: with the block at 0.25 the floor is at 0.75.
        EXPECT_FLOAT_EQ(floor[0].blend, 1 - a);
        EXPECT_EQ(floor[0].dx1, 64); EXPECT_EQ(floor[0].dy1, 64);
    }
    board.moveBlock.moveBlock(&board);
    EXPECT_TRUE(record("cheese_32x32.png", [&] { board.moveBlock.drawMoveBlock(g, &board); }).empty());
}

} // namespace
