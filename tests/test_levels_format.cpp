// The level source format and the level file it compiles into.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <unistd.h>

#include "LevelSource.h"
#include "TempFolder.h"

using namespace levelsrc;

namespace {

// A small level that uses every cell code once or more. Rows are numbered
// from line 6 of the text.
const char* kBase =
    "; fixture\n"              // 1
    "title Fixture\n"          // 2
    "start right\n"            // 3
    "exit 2\n"                 // 4
    "map\n"                    // 5
    "XXXXXXXXXXXXXXXXXXXX\n"   // 6  row 0
    "X@..0.11.2.444.....X\n"   // 7  row 1
    "X........2.444.~~..X\n"   // 8  row 2
    "X|..666....444.....X\n"   // 9  row 3
    "X+-.........-+-....X\n"   // 10 row 4
    "X|.......#...|..*..X\n"   // 11 row 5
    "X.........#........X\n"   // 12 row 6
    "X,abcdefghijklmno,.X\n"   // 13 row 7
    "X..................X\n"   // 14 row 8
    "X..55..............X\n"   // 15 row 9
    "X..55..............X\n"   // 16 row 10
    "X..................X\n"   // 17 row 11
    "X..............E...X\n"   // 18 row 12
    "YYYYYYYYYYYYYYYYYYYY\n"   // 19 row 13
    "XXXXXXXXXXXXXXXXXXXX\n";  // 20 row 14

std::string withRow(int row, const std::string& cells) {
    std::string s = kBase;
    size_t p = 0;
    for (int i = 0; i < 5 + row; i++) p = s.find('\n', p) + 1;
    s.replace(p, 20, cells);
    return s;
}

// Lines count from 1, as in the error messages. The newline is kept, so every later line keeps its
// number as long as the text holds no newline of its own.
std::string withLine(int line, const std::string& text) {
    std::string s = kBase;
    size_t p = 0;
    for (int i = 1; i < line; i++) p = s.find('\n', p) + 1;
    s.replace(p, s.find('\n', p) - p, text);
    return s;
}

// For sources that must compile. The expectation is not fatal: after a failure the caller still
// gets a record, and its own checks then fail as well.
Record compiled(const std::string& text) {
    Record r;
    std::string error;
    EXPECT_TRUE(compile(text, "fixture.lvl", r, error)) << error;
    return r;
}


} // namespace

TEST(LevelsFormat, RecordBytesFollowTheFileLayout) {
    Record r = compiled(kBase);
    // Header: start (1,1) stored plus one, facing right, exit (15,12) from 1.
    EXPECT_EQ(r.bytes[0], 2);
    // The order is column, row, facing, then exit column, row and picture. Both positions are
    // stored plus one, so the exit at (15,12) gives 16 and 13.
    EXPECT_EQ(r.bytes[1], 2);
    EXPECT_EQ(r.bytes[2], 4);
    EXPECT_EQ(r.bytes[3], 16);
    EXPECT_EQ(r.bytes[4], 13);
    EXPECT_EQ(r.bytes[5], 2);
    // Cells row by row, three bytes each: code, holes, colour.
    auto code = [&](int x, int y) { return int(r.bytes[6 + 3 * (20 * y + x)]); };
    // A cell's code lies at 6 + 3 * (20 * y + x): cell (5,8) is number 165, so its code is byte
    // 501. Wings are coded by their side of the pivot: 5 left, 6 above, 7 right, 8 below. A single
    // block is 9, a horizontal bar uses 10 to 12, a vertical one 13 to 15. Wider blocks take 16 to
    // 24 row by row, and the 2 by 2 block of '5' uses just the corners 16, 18, 22 and 24.
    struct { int x, y, code; } cells[] = {
        {0, 0, 79}, {0, 13, 80}, {1, 1, 0}, {2, 1, 0}, {15, 12, 2}, {15, 2, 1}, {9, 5, 3},
        {16, 5, 25}, {1, 7, 74}, {2, 7, 75}, {5, 7, 78}, {6, 7, 91}, {16, 7, 101},
        {1, 4, 4}, {2, 4, 7}, {1, 3, 6}, {1, 5, 8}, {12, 4, 5}, {14, 4, 7}, {13, 5, 8},
        {4, 1, 9}, {6, 1, 10}, {7, 1, 12}, {4, 3, 10}, {5, 3, 11}, {6, 3, 12},
        {9, 1, 13}, {9, 2, 15},
        {11, 1, 16}, {12, 1, 17}, {13, 1, 18}, {11, 2, 19}, {12, 2, 20}, {13, 2, 21},
        {11, 3, 22}, {12, 3, 23}, {13, 3, 24},
        {3, 9, 16}, {4, 9, 18}, {3, 10, 22}, {4, 10, 24},
    };
    for (auto& c : cells) EXPECT_EQ(code(c.x, c.y), c.code) << "cell " << c.x << "," << c.y;
    // Default colour 1 everywhere; holes only on block cells.
    EXPECT_EQ(r.colour(5, 5), 1);
    // The start cell is stored as plain floor, so it gets no holes, while a block cell takes a
    // default that depends on its position.
    EXPECT_EQ(r.holes(1, 1), 0);
    EXPECT_EQ(r.holes(11, 2), defaultHoles(11, 2));
}

TEST(LevelsFormat, HeaderCoordinatesColoursAndHoles) {
    // The full header forms give the same cells as the '@' and 'E' in the map, so the two agree.
    // The optional sections go after the map, with one 20-cell row per board row; a '.' there
    // keeps the default.
    std::string s = kBase;
    s.replace(s.find("start right"), 11, "start 1 1 up");
    s.replace(s.find("exit 2"), 6, "exit 15 12 1\ncolour 0");
    s += "holes\n";
    for (int y = 0; y < 15; y++) s += y == 1 ? "....3.....1.........\n" : "....................\n";
    s += "colours\n";
    for (int y = 0; y < 15; y++) s += y == 8 ? "2...................\n" : "....................\n";
    Record r = compiled(s);
    EXPECT_EQ(r.startDir(), 1);
    EXPECT_EQ(r.exitKind(), 1);
    EXPECT_EQ(r.holes(4, 1), 3);
    EXPECT_EQ(r.holes(10, 1), 1);   // holes may be given on any cell
    // The '.' in the holes section leaves this block cell its default.
    EXPECT_EQ(r.holes(6, 1), defaultHoles(6, 1));
    EXPECT_EQ(r.colour(0, 8), 2);
    // The colour line in the header replaces the usual default of 1, and the '.' in the colours
    // section falls back to it.
    EXPECT_EQ(r.colour(1, 8), 0);
}

TEST(LevelsFormat, BadSourcesNameTheirPosition) {
    struct Case {
        std::string text;
        int line, column;
        const char* message;
    } cases[] = {
        {withRow(8, "X....Q.............X"), 14, 6, "unknown cell code 'Q'"},
        {withRow(8, "X...00.0...........X"), 14, 0, ""}, // two separate blocks of one digit: fine
        {withRow(10, "X..5...............X"), 16, 5, "block '5' is not a full rectangle"},
        {withRow(8, "X...-..............X"), 14, 5, "door wing '-' without its pivot"},
        {withRow(8, "X...|..............X"), 14, 5, "door wing '|' without its pivot"},
        {withRow(8, "X...+-+............X"), 14, 6, "between two pivots"},
        {withRow(8, "X...p..............X"), 14, 5, "decoration 'p' is reserved"},
        {withRow(8, "X...q..............X"), 14, 5, "decoration 'q' is reserved"},
        {withRow(8, "X...@..............X"), 14, 5, "second start cell"},
        {withRow(8, "X...E..............X"), 18, 16, "second exit tile"},
        {withRow(8, "X..................XX"), 14, 22, "row has 21 cells"},
        {withLine(3, "start 20 3 up"), 3, 7, "start column 20 is off the board"},
        {withLine(3, "start 3 15 up"), 3, 9, "start row 15 is off the board"},
        {withLine(3, "start sideways"), 3, 7, "unknown facing"},
        {withLine(4, "exit 15 -1 0"), 4, 9, "exit row -1 is off the board"},
        {withLine(4, "exit 3"), 4, 6, "exit picture 3 does not exist"},
        {withLine(4, "exit 3 3 0"), 4, 1, "does not hold the exit tile"},
        {withLine(4, "hello"), 4, 1, "unknown header line"},
        {withRow(12, "X..................X"), 5, 1, "no exit tile"},
    };
    for (const Case& c : cases) {
        Record r;
        std::string error;
        bool ok = compile(c.text, "bad.lvl", r, error);
        if (c.line == 14 && c.column == 0) {
            EXPECT_TRUE(ok) << error;
            continue;
        }
        EXPECT_FALSE(ok) << c.message;
        // The whole prefix is compared, so a right message at a wrong line or column still fails.
        std::string where = "bad.lvl:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ";
        EXPECT_EQ(error.substr(0, where.size()), where) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(LevelsFormat, StartMustBeOnFloor) {
    std::string s = kBase;
    s.replace(s.find("start right"), 11, "start 9 5 up");
    s.replace(s.find("X@.."), 4, "X...");
    Record r;
    std::string error;
    EXPECT_FALSE(compile(s, "bad.lvl", r, error));
    EXPECT_NE(error.find("bad.lvl:3:1: the start cell is not floor"), std::string::npos) << error;
}

TEST(LevelsFormat, ABadSourceInASetWritesNothing) {
    TempFolder folder("tandrel_levels");
    const std::string dir = folder.path + "/";
    ASSERT_TRUE(writeFileAtomically(dir + "good.lvl", kBase));
    ASSERT_TRUE(writeFileAtomically(dir + "bad.lvl", withRow(8, "X....Q.............X")));
    // The set holds a comment, a blank line and names relative to its own folder. The good level
    // comes first, so an output written level by level would already have changed when the bad one
    // is reached.
    ASSERT_TRUE(writeFileAtomically(dir + "set.txt", "; order\ngood.lvl\n\nbad.lvl\n"));
    ASSERT_TRUE(writeFileAtomically(dir + "levels.dat", "old"));
    std::string errors;
    EXPECT_FALSE(compileFiles({dir + "set.txt"}, dir + "levels.dat", errors));
    EXPECT_NE(errors.find(dir + "bad.lvl:14:6: unknown cell code 'Q'"), std::string::npos) << errors;
    std::string content;
    ASSERT_TRUE(readFile(dir + "levels.dat", content));
    EXPECT_EQ(content, "old");
    // The temporary file must not be left behind either.
    EXPECT_NE(access((dir + "levels.dat.tmp").c_str(), F_OK), 0);

    // A level listed twice is packed twice; the set is not reduced to distinct names.
    ASSERT_TRUE(writeFileAtomically(dir + "set.txt", "good.lvl\ngood.lvl\n"));
    ASSERT_TRUE(compileFiles({dir + "set.txt"}, dir + "levels.dat", errors)) << errors;
    ASSERT_TRUE(readFile(dir + "levels.dat", content));
    // One count byte, then 906 bytes per level: 6 of header and 20 * 15 cells of 3 bytes, so 1813
    // bytes for two levels.
    EXPECT_EQ(content.size(), 1u + 2u * 906u);
    EXPECT_EQ(uint8_t(content[0]), 2);
}

// Decompiling and compiling again gives the same bytes, for the shipped set
// and for the development levels.
TEST(LevelsFormat, RoundTripKeepsEveryByte) {
    TempFolder folder("tandrel_levels");
    const std::string dir = folder.path + "/";
    std::string errors;
    ASSERT_TRUE(compileFiles({std::string(TANDREL_SOURCE_DIR) + "/assets/levels/dev/blocks.lvl",
                              std::string(TANDREL_SOURCE_DIR) + "/assets/levels/dev/doors.lvl",
                              std::string(TANDREL_SOURCE_DIR) + "/assets/levels/dev/walls.lvl"},
                             dir + "dev.dat", errors)) << errors;
    // A name starting with '/' is used as it stands; dev.dat is looked up in the temporary folder
    // it was just compiled into.
    for (const char* file : {"dev.dat", TANDREL_DATA_DIR "/levels.dat"}) {
        std::string path = file[0] == '/' ? std::string(file) : dir + file;
        std::string data;
        ASSERT_TRUE(readFile(path, data)) << path;
        std::vector<Record> levels;
        std::string error;
        ASSERT_TRUE(unpack(std::vector<uint8_t>(data.begin(), data.end()), levels, error)) << error;
        // Without this an empty file would pass, as the loop below would check nothing.
        ASSERT_FALSE(levels.empty());
        for (size_t i = 0; i < levels.size(); i++) {
            std::string text;
            ASSERT_TRUE(decompile(levels[i], "level", text, error)) << error;
            Record again;
            ASSERT_TRUE(compile(text, "again.lvl", again, error)) << error << "\n" << text;
            EXPECT_EQ(again.bytes, levels[i].bytes) << path << " level " << i << "\n" << text;
        }
        // Comparing the whole file also covers the count byte and the order of the levels, which
        // the comparison by record does not.
        EXPECT_EQ(pack(levels), std::vector<uint8_t>(data.begin(), data.end()));
    }
}

TEST(LevelsFormat, DecompileRefusesWhatTheSourceCannotSay) {
    Record good = compiled(kBase);
    // Each case changes one cell of a good record. Cell (5,8) is open floor with no pivot or block
    // beside it, so a wing or block piece there stands alone. Cell (12,2) is the centre of the 3
    // by 3 block, whose code 20 becomes the single block 9 and leaves a ring around it.
    struct { int x, y, code; const char* message; } cases[] = {
        {5, 8, 102, "reserved decoration code 102"},
        {5, 8, 40, "code 40 has no source form"},
        {5, 8, 2, "exit code away from the exit"},
        {5, 8, 5, "door wing without its pivot"},
        {5, 8, 20, "block piece 20 outside a whole block"},
        {12, 2, 9, "block pieces do not form a whole block"},
    };
    for (auto& c : cases) {
        Record r = good;
        r.code(c.x, c.y) = uint8_t(c.code);
        std::string text, error;
        EXPECT_FALSE(decompile(r, "L3", text, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    Record r = good;
    r.bytes[5] = 3;
    std::string text, error;
    EXPECT_FALSE(decompile(r, "L3", text, error));
    std::vector<Record> levels;
    EXPECT_FALSE(unpack({2, 0, 0}, levels, error)); // announces two, holds none
    // Not even the count byte is there.
    EXPECT_FALSE(unpack({}, levels, error));
}

// Damaged sources and records never crash the tool: each either compiles or
// fails with a positioned message, and what compiles decompiles again.
TEST(LevelsFormat, DamagedInputIsRefusedCleanly) {
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 rng(99);
    const std::string chars = ".@~E#+-|0123456789*,abcqXY\n \t;xyz";
    const std::string base = kBase;
    int compiledCount = 0;
    for (int i = 0; i < 3000; i++) {
        std::string s = base;
        // One to four edits, each overwriting a character, erasing up to 29 or inserting one. The
        // base has 362 characters and loses at most 116, so the remainder by its size never
        // divides by zero.
        for (int k = int(rng() % 4) + 1; k > 0; k--) {
            size_t p = rng() % s.size();
            switch (rng() % 3) {
            case 0: s[p] = chars[rng() % chars.size()]; break;
            case 1: s.erase(p, rng() % 30); break;
            default: s.insert(p, 1, chars[rng() % chars.size()]); break;
            }
        }
        Record r;
        std::string error, text;
        if (compile(s, "bad.lvl", r, error)) {
            compiledCount++;
            EXPECT_TRUE(decompile(r, "L", text, error)) << error << "\n" << s;
        } else {
            // Searching backwards from position 0 matches only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(error.rfind("bad.lvl:", 0), 0u) << error;
        }
    }
    EXPECT_GT(compiledCount, 100);
    const Record good = compiled(kBase);
    int decompiled = 0;
    for (int i = 0; i < 3000; i++) {
        Record r = good;
        for (int k = int(rng() % 3) + 1; k > 0; k--) r.bytes[rng() % r.bytes.size()] = uint8_t(rng() % 4 ? rng() % 26 : rng());
        std::string text, error;
        if (decompile(r, "L", text, error)) {
            decompiled++;
            Record again;
            ASSERT_TRUE(compile(text, "again.lvl", again, error)) << error << "\n" << text;
            EXPECT_EQ(again.bytes, r.bytes) << text;
        }
    }
    EXPECT_GT(decompiled, 100);
}
