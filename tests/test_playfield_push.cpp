#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "CPlayfield.h"

namespace {

struct PushCase {
    const char* name;
    std::vector<std::string> rows;
    int x1, y1, x2, y2; // the block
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
        {"big wall of the second kind", {"", "", "b"}, 1, 2, 1, 2, 1, 2, PS_LEFT, 0},
        {"another block", {"", "", "", "", "", "...o"}, 1, 5, 2, 5, 1, 5, PS_RIGHT, 0},
        {"no direction", {}, 5, 5, 5, 5, 5, 5, PS_IDLE, 0},
        {"sinking is no direction", {}, 5, 5, 5, 5, 5, 5, PS_SINKING, 0},
        {"door pass is no direction", {}, 5, 5, 5, 5, 5, 5, PS_DOOR_UP, 0},
    };
    CPlayfield* board = new CPlayfield();
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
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
    EXPECT_EQ(board->canPushBlock(4, 4, PS_UP), 2);
    delete board;
}
