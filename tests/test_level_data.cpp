/*
 * Checks how raw 906-byte level records become a CLevelData and how its board accessors behave,
 * inside the board and beyond its edges. Records are built byte by byte, decoded through load, and
 * then compared through the getters or the raw arrays. The record stores its cells row by row with
 * one-based header positions, while the decoded grids are column by column and zero-based, so many
 * expected values test that conversion. The wall and block tests skip the record and paint the
 * board directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "BoardFixture.h"
#include "CLevelData.h"

namespace {

// One raw 906-byte record: header then 300 cells of (code, holes, colour).
struct Record {
    // The size is 6 header bytes plus 300 cells of 3 bytes. Round brackets matter here: braces
    // would make a vector of the two values 906 and 0.
    std::vector<unsigned char> bytes = std::vector<unsigned char>(906, 0);
    Record()
    {
        // Exit position 0, 0 lies off the board, so by default no cell under test is replaced by
        // an exit tile. The start is column 0, row 0 after decoding.
        header(1, 1, 4, 0, 0, 0);
        for (int i = 0; i < 300; i++)
            bytes[8 + 3 * i] = 1; // colour 1
    }
    // Positions are one-based here, unlike those of cell(). Each value is cut to one byte, so 0 to
    // 255 pass through unchanged.
    void header(int sx, int sy, int dir, int ex, int ey, int kind)
    {
        unsigned char h[6] = {(unsigned char)sx, (unsigned char)sy, (unsigned char)dir,
                              (unsigned char)ex, (unsigned char)ey, (unsigned char)kind};
        std::memcpy(bytes.data(), h, 6);
    }
    void cell(int x, int y, int code, int holes = 0, int colour = 1)
    {
        // Row-major position after the header: cell (3, 2) is number 43 and begins at byte 6 + 129
        // = 135.
        int at = 6 + 3 * (20 * y + x);
        bytes[at] = (unsigned char)code;
        bytes[at + 1] = (unsigned char)holes;
        bytes[at + 2] = (unsigned char)colour;
    }
    CLevelData decode() const
    {
        CLevelData d;
        int offset = 0;
        // load takes the offset by reference and moves it past the record, which lets calls be
        // chained over a file.
        EXPECT_TRUE(d.load(bytes.data(), offset));
        EXPECT_EQ(offset, 906);
        return d;
    }
};

// Compares the header fields and all four grids, so it detects both an incomplete copy and a stray
// write anywhere on the board.
bool sameRecord(const CLevelData& a, const CLevelData& b)
{
    return a.exitX == b.exitX && a.exitY == b.exitY && a.exitKind == b.exitKind && a.startX == b.startX &&
           a.startY == b.startY && a.startDir == b.startDir && !std::memcmp(a.water, b.water, sizeof a.water) &&
           !std::memcmp(a.tile, b.tile, sizeof a.tile) &&
           !std::memcmp(a.cheeseHoles, b.cheeseHoles, sizeof a.cheeseHoles) &&
           !std::memcmp(a.color, b.color, sizeof a.color);
}

} // namespace

TEST(LevelData, OutsideTheBoardReadsAsBigWallAndIgnoresWrites)
{
    CLevelData d;
    Record r;
    // The fill differs from every answer expected outside: water against none, 2 holes against 0,
    // colour 0 against 1. A read that slipped back onto the board would show.
    for (int i = 0; i < 300; i++)
        r.cell(i % 20, i / 20, 1, 2, 0); // every cell water, holes, colour 0
    d = r.decode();
    const CLevelData before = d;
    // Both coordinates need their own check. For (0, 15) the index 15 * x + y is 15, which is a
    // valid index but belongs to cell (1, 0).
    const int cells[][2] = {{-1, 0}, {20, 0}, {0, 15}, {0, -1}, {19, 15}, {20, 14}, {-1000, 5}, {5, 1000}};
    for (auto& c : cells) {
        SCOPED_TRACE(::testing::Message() << "(" << c[0] << ", " << c[1] << ")");
        EXPECT_EQ(d.getTile(c[0], c[1]), 63);
        EXPECT_EQ(d.wallAt(c[0], c[1]), 2);
        EXPECT_FALSE(d.waterAt(c[0], c[1]));
        EXPECT_FALSE(d.blockAt(c[0], c[1]));
        EXPECT_EQ(d.cheeseAt(c[0], c[1]), 0);
        EXPECT_EQ(d.getColorAt(c[0], c[1]), 1);
        d.setTile(c[0], c[1], CTiles::TT_WALL_SMALL);
        d.setCheese(c[0], c[1], 3);
        d.setWater(c[0], c[1], false);
    }
    EXPECT_TRUE(sameRecord(d, before));
}

TEST(LevelData, GridsAreColumnMajor)
{
    CLevelData d;
    // The index is 15 * x + y: 19 * 15 + 14 = 299 here, and 2 * 15 + 3 = 33 for the water below.
    d.setTile(19, 14, CTiles::TT_WALL_SMALL);
    EXPECT_EQ(d.tile[299], 22);
    d.setTile(1, 0, CTiles::TT_GRASS);
    EXPECT_EQ(d.tile[15], 4);
    d.setCheese(0, 1, 2);
    EXPECT_EQ(d.cheeseHoles[1], 2);
    d.setWater(2, 3, true);
    EXPECT_TRUE(d.water[33]);
    EXPECT_TRUE(d.waterAt(2, 3));
}

TEST(LevelData, WallKinds)
{
    CLevelData d;
    // The two literals join into one row of five cells. The exit in the last one counts as no
    // wall.
    paintBoard(d, {".#Hh" "E"});
    EXPECT_EQ(d.wallAt(0, 0), 0);
    EXPECT_EQ(d.wallAt(1, 0), 1);
    EXPECT_EQ(d.wallAt(2, 0), 2);
    EXPECT_EQ(d.wallAt(3, 0), 3);
    EXPECT_EQ(d.wallAt(4, 0), 0);
}

TEST(LevelData, FileCodesGiveTilesAndWater)
{
    struct Case {
        int code, tile;
        bool water;
    };
    // Code 1 is the one case with water, and it leaves a floor tile. The codes 26, 73, 81, 90, 104
    // and 255 probe the ranges with no tile of their own, which decode to 0 instead of failing.
    const Case cases[] = {
        {0, 0, false},   {1, 0, true},    {2, 2, false},   {3, 22, false},  {4, 1, false},   {5, 43, false},
        {6, 41, false},  {7, 44, false},  {8, 42, false},  {9, 45, false},  {10, 49, false}, {11, 50, false},
        {12, 51, false}, {13, 46, false}, {14, 47, false}, {15, 48, false}, {16, 52, false}, {17, 53, false},
        {18, 54, false}, {19, 58, false}, {20, 55, false}, {21, 59, false}, {22, 60, false}, {23, 61, false},
        {24, 62, false}, {25, 3, false},  {26, 0, false},  {73, 0, false},  {74, 4, false},  {75, 5, false},
        {78, 8, false},  {79, 63, false}, {80, 64, false}, {81, 0, false},  {90, 0, false},  {91, 9, false},
        {103, 21, false}, {104, 0, false}, {255, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code);
        Record r;
        r.cell(3, 2, c.code);
        CLevelData d = r.decode();
        EXPECT_EQ(d.getTile(3, 2), c.tile);
        EXPECT_EQ(d.waterAt(3, 2), c.water);
        EXPECT_EQ(d.getTile(2, 3), 0); // the transposed cell is untouched
    }
}

TEST(LevelData, RecordHeaderHolesAndColours)
{
    Record r;
    // The start is reduced by one on loading, but exitX and exitY keep the one-based bytes 7 and
    // 9.
    r.header(1, 1, 2, 7, 9, 2);
    r.cell(0, 0, 9, 3, 0);
    r.cell(19, 14, 1, 0, 2);
    CLevelData d = r.decode();
    short x, y, dir;
    d.getPlayerPos(x, y, dir);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(dir, 2);
    EXPECT_EQ(d.exitX, 7);
    EXPECT_EQ(d.exitY, 9);
    EXPECT_EQ(d.exitKind, 2);
    EXPECT_EQ(d.cheeseAt(0, 0), 3);
    EXPECT_EQ(d.getColorAt(0, 0), 0);
    EXPECT_EQ(d.getColorAt(19, 14), 2);
    EXPECT_TRUE(d.waterAt(19, 14));
    EXPECT_EQ(d.getColorAt(5, 5), 1);

    // Out-of-range bytes are stored as read.
    r.header(0, 200, 9, 0, 0, 255);
    d = r.decode();
    // Byte 0 minus one gives -1 and byte 200 gives 199, so bytes are read as unsigned and the
    // start is not clamped to the board.
    EXPECT_EQ(d.startX, -1);
    EXPECT_EQ(d.startY, 199);
    EXPECT_EQ(d.startDir, 9);
    EXPECT_EQ(d.exitKind, 255);
}

TEST(LevelData, ExitCellBecomesExitTile)
{
    Record r;
    // Exit 5, 4 means cell (4, 3). Only the tile there is replaced; the holes and colour from the
    // cell's own bytes survive.
    r.header(1, 1, 4, 5, 4, 0);
    r.cell(4, 3, 3, 1, 2); // a small wall where the exit is
    r.cell(10, 10, 2);     // a second exit code elsewhere
    CLevelData d = r.decode();
    EXPECT_EQ(d.getTile(4, 3), 2);
    EXPECT_EQ(d.cheeseAt(4, 3), 1);
    EXPECT_EQ(d.getColorAt(4, 3), 2);
    EXPECT_EQ(d.getTile(10, 10), 2);

    // An exit off the board gives no exit tile at all.
    for (auto exitPos : {std::make_pair(0, 4), std::make_pair(21, 4), std::make_pair(5, 16)}) {
        // Less one, these exits fall on column -1, column 20 and row 15. All 300 cells are counted
        // because cell (4, 15) would otherwise land at index 75, the cell (5, 0).
        Record off;
        off.header(1, 1, 4, exitPos.first, exitPos.second, 0);
        CLevelData e = off.decode();
        int exits = 0;
        for (int i = 0; i < 300; i++)
            exits += e.tile[i] == 2;
        EXPECT_EQ(exits, 0);
    }
}

TEST(LevelData, LoadReadsAtTheOffsetAndClearsFirst)
{
    // Byte 0 stands for the count byte of a level file, so the records begin at 1 and 907.
    std::vector<unsigned char> file(1 + 2 * 906, 0);
    Record a, b;
    a.cell(0, 0, 74);
    b.cell(0, 0, 1);
    b.header(3, 4, 1, 0, 0, 0);
    std::memcpy(&file[1], a.bytes.data(), 906);
    std::memcpy(&file[907], b.bytes.data(), 906);
    CLevelData d;
    // This wall is not in the record and must be gone after loading.
    d.setTile(6, 6, CTiles::TT_WALL_BIG);
    int offset = 1;
    d.load(file.data(), offset);
    EXPECT_EQ(d.getTile(0, 0), 4);
    EXPECT_EQ(d.getTile(6, 6), 0);
    // Continues from the offset the first call left. The grass at (0, 0) must give way to the
    // second record's water.
    d.load(file.data(), offset);
    EXPECT_EQ(offset, 1 + 2 * 906);
    EXPECT_EQ(d.getTile(0, 0), 0);
    EXPECT_TRUE(d.waterAt(0, 0));
    EXPECT_EQ(d.startX, 2);
    EXPECT_EQ(d.startY, 3);
}

TEST(LevelData, BlockDimension)
{
    CLevelData d;
    paintBoard(d, {});
    // Corners are inclusive, and any piece of a block must give the same rectangle. The blocks are
    // kept apart so that none extends another.
    placeBlock(d, 5, 5, 7, 6);    // 3 by 2
    placeBlock(d, 2, 3, 2, 3);    // lone piece
    placeBlock(d, 10, 0, 10, 3);  // column at the top edge
    placeBlock(d, 16, 14, 19, 14); // row in the bottom right corner
    placeBlock(d, 12, 8, 14, 10); // 3 by 3
    struct Case {
        int x, y, x1, y1, x2, y2;
    };
    const Case cases[] = {
        {6, 6, 5, 5, 7, 6},     {5, 5, 5, 5, 7, 6},   {7, 5, 5, 5, 7, 6},       {2, 3, 2, 3, 2, 3},
        {10, 2, 10, 0, 10, 3},  {10, 0, 10, 0, 10, 3}, {17, 14, 16, 14, 19, 14}, {13, 9, 12, 8, 14, 10},
        {12, 10, 12, 8, 14, 10}, {0, 12, 0, 0, 19, 14}, // floor: every scan runs to the edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
        int x1, y1, x2, y2;
        d.getBlockDimension(c.x, c.y, x1, y1, x2, y2);
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(y1, c.y1);
        EXPECT_EQ(x2, c.x2);
        EXPECT_EQ(y2, c.y2);
    }
}

TEST(LevelData, CopyClearAndStart)
{
    Record r;
    // Exit 2, 2 is cell (1, 1), which the next line also fills with water, so that cell ends up
    // with both.
    r.header(4, 5, 3, 2, 2, 1);
    r.cell(1, 1, 1, 0, 2);
    r.cell(3, 1, 9, 2, 0);
    CLevelData src = r.decode();
    CLevelData dst;
    dst.copyFrom(&src);
    EXPECT_TRUE(sameRecord(dst, src));
    dst.setTile(3, 1, CTiles::TT_FLOOR);
    EXPECT_EQ(src.getTile(3, 1), 45); // independent copies

    // A null source must leave the target as it was, not clear it.
    const CLevelData kept = dst;
    dst.copyFrom(nullptr);
    EXPECT_TRUE(sameRecord(dst, kept));

    // setStartPos stores zero-based values as given, without the subtraction that load makes.
    dst.setStartPos(7, 8, 1);
    EXPECT_EQ(dst.startX, 7);
    EXPECT_EQ(dst.startY, 8);
    EXPECT_EQ(dst.startDir, 1);

    EXPECT_EQ(dst.getTile(1, 1), 2); // the exit over water
    EXPECT_TRUE(dst.waterAt(1, 1));
    dst.clear();
    EXPECT_FALSE(dst.waterAt(1, 1));
    EXPECT_EQ(dst.getTile(1, 1), 0);
    EXPECT_EQ(dst.cheeseAt(3, 1), 0);
    EXPECT_EQ(dst.getColorAt(1, 1), 2); // colours and header stay
    EXPECT_EQ(dst.getColorAt(3, 1), 0);
    EXPECT_EQ(dst.exitKind, 1);
}
