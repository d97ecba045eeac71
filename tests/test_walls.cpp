#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "CPlayfield.h"

namespace {

// A 3 by 3 (small walls) or 3 by 4 (big walls) neighbourhood whose centre
// of the top three rows is the wall under test, placed at (5, 5).
struct Around {
    const char* rows[4];
    short sprite;
};

void paintAround(CLevelData& level, const char* const rows[], int count)
{
    std::vector<std::string> board(9);
    for (int r = 0; r < count; r++)
        board[4 + r] = std::string("....") + rows[r];
    paintBoard(level, board);
}

} // namespace

TEST(Walls, SmallWallSpriteFollowsItsNeighbours)
{
    const Around cases[] = {
        {{"...", ".#.", "..."}, 44}, {{".#.", ".#.", "..."}, 43}, {{"...", ".#.", ".#."}, 42},
        {{"...", "##.", "..."}, 41}, {{"...", ".##", "..."}, 40}, {{".#.", ".#.", ".#."}, 45},
        {{"...", "###", "..."}, 46}, {{"...", ".##", ".##"}, 32}, {{"...", ".##", ".#."}, 33},
        {{"...", "##.", "##."}, 34}, {{"...", "##.", ".#."}, 35}, {{"##.", "##.", "..."}, 36},
        {{".#.", "##.", "..."}, 37}, {{".##", ".##", "..."}, 38}, {{".#.", ".##", "..."}, 39},
        {{".##", ".##", ".##"}, 16}, {{".#.", ".##", ".##"}, 17}, {{".##", ".##", ".#."}, 18},
        {{".#.", ".##", ".#."}, 19}, {{"...", "###", "###"}, 20}, {{"...", "###", "##."}, 21},
        {{"...", "###", ".##"}, 22}, {{"...", "###", ".#."}, 23}, {{"##.", "##.", "##."}, 24},
        {{"##.", "##.", ".#."}, 25}, {{".#.", "##.", "##."}, 26}, {{".#.", "##.", ".#."}, 27},
        {{"###", "###", "..."}, 28}, {{".##", "###", "..."}, 29}, {{"##.", "###", "..."}, 30},
        {{".#.", "###", "..."}, 31}, {{"###", "###", "###"}, 0},  {{".##", "###", "###"}, 1},
        {{"##.", "###", "###"}, 2},  {{"###", "###", "##."}, 3},  {{"###", "###", ".##"}, 4},
        {{".#.", "###", "###"}, 5},  {{"##.", "###", "##."}, 6},  {{"###", "###", ".#."}, 7},
        {{".##", "###", ".##"}, 8},  {{".##", "###", "##."}, 9},  {{"##.", "###", ".##"}, 10},
        {{".#.", "###", "##."}, 11}, {{"##.", "###", ".#."}, 12}, {{".##", "###", ".#."}, 13},
        {{".#.", "###", ".##"}, 14}, {{".#.", "###", ".#."}, 15},
        // A diagonal without both straight neighbours beside it does not count.
        {{"#.#", ".#.", "#.#"}, 44}, {{"##.", ".#.", "..."}, 43},
        // Big walls and other tiles are not small walls.
        {{"BBB", "B#B", "BBB"}, 44}, {{"bgb", "E#o", "b~b"}, 44},
    };
    CLevelData level;
    for (const Around& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows[0] << " " << c.rows[1] << " " << c.rows[2]);
        paintAround(level, c.rows, 3);
        EXPECT_EQ(CPlayfield::smallWallSprite(level, 5, 5), c.sprite);
    }
}

TEST(Walls, SmallWallOffTheBoardSeesNoSmallWall)
{
    CLevelData level;
    paintBoard(level, {"#", "#", "#"});
    EXPECT_EQ(CPlayfield::smallWallSprite(level, 0, 1), 45);
    EXPECT_EQ(CPlayfield::smallWallSprite(level, 0, 0), 42);
    paintBoard(level, {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "..................##"});
    EXPECT_EQ(CPlayfield::smallWallSprite(level, 19, 14), 41);
}

// Every neighbourhood of a big wall fits exactly one row of its table.
TEST(Walls, BigWallTablesCoverEveryNeighbourhoodOnce)
{
    for (short c : {2, 3}) {
        int bad = 0;
        short around[11];
        for (int code = 0; code < (1 << 22); code++) {
            for (int i = 0; i < 11; i++)
                around[i] = (code >> (2 * i)) & 3;
            int m = CPlayfield::bigWallMatches(c, around);
            if (m != 1 && bad++ < 5)
                ADD_FAILURE() << "kind " << c << " neighbourhood " << code << " fits " << m << " rows";
        }
        EXPECT_EQ(bad, 0);
    }
    short around[11] = {0};
    EXPECT_EQ(CPlayfield::bigWallSprite(1, around), -1);
    EXPECT_EQ(CPlayfield::bigWallSprite(0, around), -1);
}

TEST(Walls, BigWallSpriteForEachTableRow)
{
    // Rows NW N NE / W C E / SW S SE / SW2 S2 SE2; B tile 63, b tile 64,
    // # small wall, . floor.
    const Around cases[] = {
        {"BBB", "BBB", "#B#", "#.#", 44}, // tile 63 row 1
        {"bb.", "bBb", "bB.", ".#.", 53}, // tile 63 row 2
        {".BB", "BBB", ".BB", "...", 54}, // tile 63 row 3
        {"bbb", "bBb", "#b#", "###", 45}, // tile 63 row 4
        {".BB", "BBB", ".bB", "...", 55}, // tile 63 row 5
        {"bb.", "bBb", "bb.", ".#.", 56}, // tile 63 row 6
        {"BB#", "BBB", ".B#", "#.#", 6}, // tile 63 row 7
        {"#bb", "bBb", ".b.", ".#.", 8}, // tile 63 row 8
        {".B#", "BBB", ".B.", "...", 15}, // tile 63 row 9
        {"bbb", "bBb", "bbb", "#b#", 45}, // tile 63 row 10
        {".B.", "BBB", ".BB", ".B.", 48}, // tile 63 row 11
        {".b.", "bBb", ".b.", ".b.", 49}, // tile 63 row 12
        {".BB", "BBB", "BBB", "#B#", 55}, // tile 63 row 13
        {"bb.", "bBb", "bbb", ".b.", 56}, // tile 63 row 14
        {".B#", "BBB", "BBB", ".B.", 60}, // tile 63 row 15
        {"#b#", "bBb", "#.#", "###", 10}, // tile 63 row 16
        {"BB.", "BB.", ".B.", "...", 23}, // tile 63 row 17
        {"bb.", "bB#", ".b.", ".#.", 49}, // tile 63 row 18
        {"#B#", "BB.", ".B#", "#B#", 3}, // tile 63 row 19
        {"#b.", "bB#", ".b.", ".#.", 8}, // tile 63 row 20
        {".B.", "BB.", "BB.", ".B.", 12}, // tile 63 row 21
        {"#b#", "bB#", "bb#", "#b#", 28}, // tile 63 row 22
        {"BB.", "BB.", "BB.", ".B.", 31}, // tile 63 row 23
        {"bb.", "bB#", "bb.", "#b.", 49}, // tile 63 row 24
        {"#B#", "BB.", "###", "###", 11}, // tile 63 row 25
        {".b.", ".Bb", ".b.", "...", 3}, // tile 63 row 26
        {".B#", "#BB", ".BB", "...", 6}, // tile 63 row 27
        {"#b.", ".Bb", "#bb", "#b#", 13}, // tile 63 row 28
        {".BB", "#BB", ".BB", "...", 22}, // tile 63 row 29
        {".bb", ".Bb", ".bb", ".b.", 48}, // tile 63 row 30
        {"#B#", "#BB", "#BB", "#BB", 59}, // tile 63 row 31
        {".b.", ".Bb", "...", "...", 9}, // tile 63 row 32
        {".B.", "#B.", ".B.", "...", 3}, // tile 63 row 33
        {"#b#", ".B#", "#.#", "###", 4}, // tile 63 row 34
        {"...", "BBB", ".B.", "...", 1}, // tile 63 row 35
        {".#.", "bBb", ".B.", "bb#", 47}, // tile 63 row 36
        {"#.#", "BBB", "#b#", "#.#", 43}, // tile 63 row 37
        {".#.", "bBb", ".b.", "bb#", 43}, // tile 63 row 38
        {"...", "BBB", ".B.", "#B.", 14}, // tile 63 row 39
        {"###", "bBb", "#b#", "bbb", 43}, // tile 63 row 40
        {"...", "BBB", ".B.", "#BB", 46}, // tile 63 row 41
        {".#.", "bBb", "...", "...", 5}, // tile 63 row 42
        {"#.#", "BB.", "#.#", "#B#", 2}, // tile 63 row 43
        {".#.", "bB#", "...", "bb.", 21}, // tile 63 row 44
        {"...", "BB.", ".b.", "...", 21}, // tile 63 row 45
        {"###", "bB#", "#.#", "###", 19}, // tile 63 row 46
        {"...", "#BB", "...", ".B.", 0}, // tile 63 row 47
        {".#.", ".Bb", "...", ".#.", 18}, // tile 63 row 48
        {"#.#", "#BB", "#.#", "#BB", 20}, // tile 63 row 49
        {".#.", ".B#", "...", "...", 5}, // tile 63 row 50
        {"BBB", "BbB", "BBB", "#.#", 7}, // tile 64 row 1
        {".b.", "bbb", "#b.", "...", 42}, // tile 64 row 2
        {"BBB", "BbB", "BBB", ".B.", 45}, // tile 64 row 3
        {"#b#", "bbb", "bb.", "#b#", 50}, // tile 64 row 4
        {"BB.", "BbB", "BB#", "...", 50}, // tile 64 row 5
        {".bb", "bbb", "#bb", ".#.", 51}, // tile 64 row 6
        {"#B#", "BbB", ".BB", "#B#", 51}, // tile 64 row 7
        {".b.", "bbb", "#bb", ".#.", 52}, // tile 64 row 8
        {".B.", "BbB", "BB#", "...", 57}, // tile 64 row 9
        {"#b#", "bbb", "bb.", "###", 57}, // tile 64 row 10
        {".B.", "BbB", "BBB", "...", 61}, // tile 64 row 11
        {".b#", "bbb", "bbb", "...", 62}, // tile 64 row 12
        {".BB", "BbB", "BBB", "###", 62}, // tile 64 row 13
        {".b.", "bbb", "...", "...", 34}, // tile 64 row 14
        {".B.", "Bb.", ".B.", "...", 29}, // tile 64 row 15
        {"#b#", "bb#", "bb#", "###", 41}, // tile 64 row 16
        {"BB.", "Bb.", "BB.", "...", 49}, // tile 64 row 17
        {".b.", "bb#", "...", "...", 35}, // tile 64 row 18
        {"#B#", "#bB", "#B#", "###", 27}, // tile 64 row 19
        {".b.", ".bb", ".bb", "...", 30}, // tile 64 row 20
        {".BB", "#bB", ".BB", "...", 48}, // tile 64 row 21
        {"#b#", ".bb", "#.#", "###", 33}, // tile 64 row 22
        {".B.", "#b.", ".B.", "...", 3}, // tile 64 row 23
        {".b.", ".b#", "...", "...", 36}, // tile 64 row 24
        {"#.#", "BbB", "#.#", "###", 25}, // tile 64 row 25
        {".#.", "bb#", "...", "...", 26}, // tile 64 row 26
        {"...", "#bB", "...", ".B.", 24}, // tile 64 row 27
        {"###", ".bb", "#.#", "###", 38}, // tile 64 row 28
        {"...", "#b.", "...", "...", 37}, // tile 64 row 29
    };
    CLevelData level;
    for (const Around& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rows[0] << " " << c.rows[1] << " " << c.rows[2] << " "
                                          << c.rows[3]);
        paintAround(level, c.rows, 4);
        short around[11];
        CPlayfield::bigWallAround(level, 5, 5, around);
        EXPECT_EQ(CPlayfield::bigWallSprite(level.wallAt(5, 5), around), c.sprite);
    }
}

TEST(Walls, BigWallAtTheBorderSeesBigWallOutside)
{
    CLevelData level;
    // Top row: N, NW, NE are off the board and count as big walls.
    paintBoard(level, {".B."});
    short around[11];
    CPlayfield::bigWallAround(level, 1, 0, around);
    EXPECT_EQ(around[0], 2);
    EXPECT_EQ(CPlayfield::bigWallSprite(2, around), 4); // B at N only
    // A field of tile-63 walls covering every neighbour.
    std::vector<std::string> rows(15, std::string(20, 'B'));
    paintBoard(level, rows);
    CPlayfield::bigWallAround(level, 10, 7, around);
    EXPECT_EQ(CPlayfield::bigWallSprite(2, around), 45);
    CPlayfield::bigWallAround(level, 19, 14, around);
    EXPECT_EQ(CPlayfield::bigWallSprite(2, around), 45);
}
