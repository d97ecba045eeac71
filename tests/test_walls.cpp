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
        {{"HHH", "H#H", "HHH"}, 44}, {{"hgh", "E#B", "h~h"}, 44},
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
    // Rows NW N NE / W C E / SW S SE / SW2 S2 SE2; H tile 63, h tile 64,
    // # small wall, . floor.
    const Around cases[] = {
        {"HHH", "HHH", "#H#", "#.#", 44}, // tile 63 row 1
        {"hh.", "hHh", "hH.", ".#.", 53}, // tile 63 row 2
        {".HH", "HHH", ".HH", "...", 54}, // tile 63 row 3
        {"hhh", "hHh", "#h#", "###", 45}, // tile 63 row 4
        {".HH", "HHH", ".hH", "...", 55}, // tile 63 row 5
        {"hh.", "hHh", "hh.", ".#.", 56}, // tile 63 row 6
        {"HH#", "HHH", ".H#", "#.#", 6}, // tile 63 row 7
        {"#hh", "hHh", ".h.", ".#.", 8}, // tile 63 row 8
        {".H#", "HHH", ".H.", "...", 15}, // tile 63 row 9
        {"hhh", "hHh", "hhh", "#h#", 45}, // tile 63 row 10
        {".H.", "HHH", ".HH", ".H.", 48}, // tile 63 row 11
        {".h.", "hHh", ".h.", ".h.", 49}, // tile 63 row 12
        {".HH", "HHH", "HHH", "#H#", 55}, // tile 63 row 13
        {"hh.", "hHh", "hhh", ".h.", 56}, // tile 63 row 14
        {".H#", "HHH", "HHH", ".H.", 60}, // tile 63 row 15
        {"#h#", "hHh", "#.#", "###", 10}, // tile 63 row 16
        {"HH.", "HH.", ".H.", "...", 23}, // tile 63 row 17
        {"hh.", "hH#", ".h.", ".#.", 49}, // tile 63 row 18
        {"#H#", "HH.", ".H#", "#H#", 3}, // tile 63 row 19
        {"#h.", "hH#", ".h.", ".#.", 8}, // tile 63 row 20
        {".H.", "HH.", "HH.", ".H.", 12}, // tile 63 row 21
        {"#h#", "hH#", "hh#", "#h#", 28}, // tile 63 row 22
        {"HH.", "HH.", "HH.", ".H.", 31}, // tile 63 row 23
        {"hh.", "hH#", "hh.", "#h.", 49}, // tile 63 row 24
        {"#H#", "HH.", "###", "###", 11}, // tile 63 row 25
        {".h.", ".Hh", ".h.", "...", 3}, // tile 63 row 26
        {".H#", "#HH", ".HH", "...", 6}, // tile 63 row 27
        {"#h.", ".Hh", "#hh", "#h#", 13}, // tile 63 row 28
        {".HH", "#HH", ".HH", "...", 22}, // tile 63 row 29
        {".hh", ".Hh", ".hh", ".h.", 48}, // tile 63 row 30
        {"#H#", "#HH", "#HH", "#HH", 59}, // tile 63 row 31
        {".h.", ".Hh", "...", "...", 9}, // tile 63 row 32
        {".H.", "#H.", ".H.", "...", 3}, // tile 63 row 33
        {"#h#", ".H#", "#.#", "###", 4}, // tile 63 row 34
        {"...", "HHH", ".H.", "...", 1}, // tile 63 row 35
        {".#.", "hHh", ".H.", "hh#", 47}, // tile 63 row 36
        {"#.#", "HHH", "#h#", "#.#", 43}, // tile 63 row 37
        {".#.", "hHh", ".h.", "hh#", 43}, // tile 63 row 38
        {"...", "HHH", ".H.", "#H.", 14}, // tile 63 row 39
        {"###", "hHh", "#h#", "hhh", 43}, // tile 63 row 40
        {"...", "HHH", ".H.", "#HH", 46}, // tile 63 row 41
        {".#.", "hHh", "...", "...", 5}, // tile 63 row 42
        {"#.#", "HH.", "#.#", "#H#", 2}, // tile 63 row 43
        {".#.", "hH#", "...", "hh.", 21}, // tile 63 row 44
        {"...", "HH.", ".h.", "...", 21}, // tile 63 row 45
        {"###", "hH#", "#.#", "###", 19}, // tile 63 row 46
        {"...", "#HH", "...", ".H.", 0}, // tile 63 row 47
        {".#.", ".Hh", "...", ".#.", 18}, // tile 63 row 48
        {"#.#", "#HH", "#.#", "#HH", 20}, // tile 63 row 49
        {".#.", ".H#", "...", "...", 5}, // tile 63 row 50
        {"HHH", "HhH", "HHH", "#.#", 7}, // tile 64 row 1
        {".h.", "hhh", "#h.", "...", 42}, // tile 64 row 2
        {"HHH", "HhH", "HHH", ".H.", 45}, // tile 64 row 3
        {"#h#", "hhh", "hh.", "#h#", 50}, // tile 64 row 4
        {"HH.", "HhH", "HH#", "...", 50}, // tile 64 row 5
        {".hh", "hhh", "#hh", ".#.", 51}, // tile 64 row 6
        {"#H#", "HhH", ".HH", "#H#", 51}, // tile 64 row 7
        {".h.", "hhh", "#hh", ".#.", 52}, // tile 64 row 8
        {".H.", "HhH", "HH#", "...", 57}, // tile 64 row 9
        {"#h#", "hhh", "hh.", "###", 57}, // tile 64 row 10
        {".H.", "HhH", "HHH", "...", 61}, // tile 64 row 11
        {".h#", "hhh", "hhh", "...", 62}, // tile 64 row 12
        {".HH", "HhH", "HHH", "###", 62}, // tile 64 row 13
        {".h.", "hhh", "...", "...", 34}, // tile 64 row 14
        {".H.", "Hh.", ".H.", "...", 29}, // tile 64 row 15
        {"#h#", "hh#", "hh#", "###", 41}, // tile 64 row 16
        {"HH.", "Hh.", "HH.", "...", 49}, // tile 64 row 17
        {".h.", "hh#", "...", "...", 35}, // tile 64 row 18
        {"#H#", "#hH", "#H#", "###", 27}, // tile 64 row 19
        {".h.", ".hh", ".hh", "...", 30}, // tile 64 row 20
        {".HH", "#hH", ".HH", "...", 48}, // tile 64 row 21
        {"#h#", ".hh", "#.#", "###", 33}, // tile 64 row 22
        {".H.", "#h.", ".H.", "...", 3}, // tile 64 row 23
        {".h.", ".h#", "...", "...", 36}, // tile 64 row 24
        {"#.#", "HhH", "#.#", "###", 25}, // tile 64 row 25
        {".#.", "hh#", "...", "...", 26}, // tile 64 row 26
        {"...", "#hH", "...", ".H.", 24}, // tile 64 row 27
        {"###", ".hh", "#.#", "###", 38}, // tile 64 row 28
        {"...", "#h.", "...", "...", 37}, // tile 64 row 29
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
    paintBoard(level, {".H."});
    short around[11];
    CPlayfield::bigWallAround(level, 1, 0, around);
    EXPECT_EQ(around[0], 2);
    EXPECT_EQ(CPlayfield::bigWallSprite(2, around), 4); // B at N only
    // A field of tile-63 walls covering every neighbour.
    std::vector<std::string> rows(15, std::string(20, 'H'));
    paintBoard(level, rows);
    CPlayfield::bigWallAround(level, 10, 7, around);
    EXPECT_EQ(CPlayfield::bigWallSprite(2, around), 45);
    CPlayfield::bigWallAround(level, 19, 14, around);
    EXPECT_EQ(CPlayfield::bigWallSprite(2, around), 45);
}
