/*
 * Checks how far a block can be pushed, what a push changes, and how a stored level reaches the
 * board. The counting tests paint a small map, place a block on it and compare the number of free
 * lines ahead with a hand-counted value. The push test follows one block from the level into
 * moveBlock, with undo keeping the state from before the push. The last test loads from a store
 * and then tries requests that must change nothing.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "CAllLevels.h"
#include "CPlayer.h"
#include "CPlayfield.h"
#include "CUndo.h"

namespace {

struct PushCase {
    const char* name;
    // Rows run from the top, one character per cell, so "...#" as the third row is a wall at (3,
    // 2). Cells left out count as free.
    std::vector<std::string> rows;
    int x1, y1, x2, y2; // the block
    // May be any cell of the block, as counting starts at the block's edge: asked at x = 4 for a
    // block over x 3 to 4, a push left finds x = 2, 1 and 0, so 3.
    int px, py;         // the cell asked about
    PlayerState dir;
    short expected;
};

} // namespace

TEST(Playfield, CanPushBlockCountsFreeLines)
{
    const PushCase cases[] = {
        {"floor up to a small wall",
         {"", "", "...#", "", "", ""}, 3, 5, 3, 5, 3, 5, PS_UP, 2},
        {"exit beside floor blocks a 2-wide block",
         {"", "", "", "", "....E"}, 4, 5, 5, 5, 4, 5, PS_UP, 0},
        {"top row pushed up meets the border", {}, 6, 0, 8, 0, 7, 0, PS_UP, 0},
        {"water counts as free",
         {"", "", "", "", "", "", "", ".~~~#"}, 0, 7, 0, 7, 0, 7, PS_RIGHT, 3},
        {"up to the right border", {}, 17, 7, 17, 7, 17, 7, PS_RIGHT, 2},
        {"down to the bottom border", {}, 2, 10, 3, 11, 3, 11, PS_DOWN, 3},
        {"left to the left border", {}, 3, 2, 4, 2, 4, 2, PS_LEFT, 3},
        {"one blocked cell in the second line",
         {"", "", "", "", "", "", "", "", "", "", "..#"}, 1, 7, 2, 8, 1, 8, PS_DOWN, 1},
        {"obstacle drawn as floor", {"", ".x"}, 1, 2, 1, 2, 1, 2, PS_UP, 0},
        {"grass", {"", "", ".g"}, 0, 2, 0, 2, 0, 2, PS_RIGHT, 0},
        {"decoration", {"", "", "", "f"}, 0, 2, 0, 2, 0, 2, PS_DOWN, 0},
        {"door wing", {"", "", "", "", "v"}, 0, 5, 0, 5, 0, 5, PS_UP, 0},
        {"big wall of the second kind", {"", "", "h"}, 1, 2, 1, 2, 1, 2, PS_LEFT, 0},
        {"another block", {"", "", "", "", "", "...B"}, 1, 5, 2, 5, 1, 5, PS_RIGHT, 0},
        {"no direction", {}, 5, 5, 5, 5, 5, 5, PS_IDLE, 0},
        {"sinking is no direction", {}, 5, 5, 5, 5, 5, 5, PS_SINKING, 0},
        {"door pass is no direction", {}, 5, 5, 5, 5, 5, 5, PS_DOOR_UP, 0},
    };
    CPlayfield* board = new CPlayfield();
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One board serves all cases, so this has to repaint the cells its rows leave out too; a
        // wall or block from the case before could otherwise cut the count short.
        paintBoard(board->level, c.rows);
        placeBlock(board->level, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(board->canPushBlock(c.px, c.py, c.dir), c.expected);
    }
    delete board;
}

TEST(Playfield, TileNeverPlacedIsFreeSpace)
{
    CPlayfield* board = new CPlayfield();
    paintBoard(board->level, {});
    placeBlock(board->level, 4, 4, 4, 4);
    board->level.setTile(4, 3, CTiles::TT_FREE);
    board->level.setTile(4, 1, CTiles::TT_WALL_SMALL);
    // Rows 3 and 2 are free and the wall in row 1 ends the count.
    EXPECT_EQ(board->canPushBlock(4, 4, PS_UP), 2);
    delete board;
}

TEST(Playfield, PushLiftsTheBlockAndStartsItsSlide)
{
    CPlayfield* board = new CPlayfield();
    CPlayer* player = new CPlayer();
    CUndo* undo = new CUndo();
    player->undo = undo;
    paintBoard(board->level, {});
    placeBlock(board->level, 0, 0, 2, 0, 2); // three cells wide in the top row
    board->level.setWater(1, 0, true);
    player->x = 0;
    player->y = 1;

    // A refused push must leave no trace: no slide, no undo step, and the block's tiles still in
    // the level.
    EXPECT_FALSE(board->pushBlock(1, 0, PS_UP, player)); // against the border
    EXPECT_FALSE(board->moveBlock.isActive());
    EXPECT_EQ(undo->steps, 0);
    EXPECT_EQ(board->level.getTile(1, 0), 50);

    const CLevelData before = board->level;
    ASSERT_TRUE(board->pushBlock(1, 0, PS_RIGHT, player));
    // Lifting turns the block's tiles into floor (0) but leaves its cheese count and the water
    // under it in the level.
    for (int x = 0; x < 3; x++) {
        EXPECT_EQ(board->level.getTile(x, 0), 0);
        EXPECT_EQ(board->level.cheeseAt(x, 0), 2);
    }
    EXPECT_TRUE(board->level.waterAt(1, 0));
    EXPECT_TRUE(board->moveBlock.isActive());
    EXPECT_EQ(board->moveBlock.state, PS_RIGHT);
    // The push was asked for at the middle cell, yet moveBlock takes the corners of the whole
    // block.
    EXPECT_EQ(board->moveBlock.x1, 0);
    EXPECT_EQ(board->moveBlock.y1, 0);
    EXPECT_EQ(board->moveBlock.x2, 2);
    EXPECT_EQ(board->moveBlock.y2, 0);
    EXPECT_EQ(board->moveBlock.offset, 0);

    // The push was recorded with the block still at rest.
    ASSERT_EQ(undo->steps, 1);
    const CLevelData& snap = undo->snapshots[undo->index];
    EXPECT_EQ(snap.getTile(0, 0), 49);
    EXPECT_EQ(snap.getTile(1, 0), 50);
    EXPECT_EQ(snap.getTile(2, 0), 51);
    // The snapshot carries the player's cell, (0, 1), in the level's start fields, while the exit
    // stays as it was.
    EXPECT_EQ(snap.startX, 0);
    EXPECT_EQ(snap.startY, 1);
    EXPECT_EQ(snap.exitX, before.exitX);

    delete undo;
    delete player;
    delete board;
}

TEST(Playfield, FetchLevelCopiesTheStoredLevel)
{
    CAllLevels store;
    store.levels.resize(2);
    paintBoard(store.levels[1], {"#~"});
    store.levels[1].exitX = 4;
    CPlayfield* board = new CPlayfield();
    board->fetchLevel(1, &store);
    EXPECT_EQ(board->level.getTile(0, 0), 22);
    EXPECT_TRUE(board->level.waterAt(1, 0));
    EXPECT_EQ(board->level.exitX, 4);
    // Play works on the copy; the store keeps its level.
    board->level.setTile(0, 0, CTiles::TT_FLOOR);
    EXPECT_EQ(store.levels[1].getTile(0, 0), 22);
    // An index the store does not hold leaves the board as it was.
    for (int bad : {2, -1})
        board->fetchLevel(bad, &store);
    board->fetchLevel(0, nullptr);
    // Still the floor set above; a reload of level 1 would have brought back 22.
    EXPECT_EQ(board->level.getTile(0, 0), 0);
    EXPECT_EQ(board->level.exitX, 4);
    delete board;
}
