#pragma once
// A busy board for the benchmark and the board screenshot: walls of both
// kinds, water, grass with decorations, blocks of every shape with holes and
// revolving doors of several types.
#include <cstring>
#include <vector>

namespace busylevel {

// File codes of the level file: one character per cell.
inline unsigned char codeOf(char c)
{
    switch (c) {
    case '~': return 1;
    case 'E': return 2;
    case '#': return 3;
    case '+': return 4;
    case '<': return 5; // wing left of the pivot
    case '^': return 6;
    case '>': return 7;
    case 'v': return 8;
    case 'o': return 9;
    case 'X': return 79;
    case 'Y': return 80;
    case ',': return 74;
    case 'a': return 75;
    case 'b': return 91;
    default: return 0;
    }
}

// Block rectangles placed over the map, with their hole counts.
struct Block {
    int x1, y1, x2, y2, holes;
};

inline const char* const kMap[15] = {
    "XXXXXXXXXXXXXXXXXXXX",
    "X,a,,b,,,a,,,b,,,a,X",
    "X,#######,,YYYYYY,,X",
    "X,#.....#,,Y....Y,,X",
    "X,#.+>..#,,Y.^..Y,,X",
    "X,#.....####.+>.YYYX",
    "X,#..~~~~~...v.....X",
    "X,#..~~~~~...^.....X",
    "X,#..~~~~~..<+>..~~X",
    "X,##.........v...~~X",
    "X,^#.............~~X",
    "XX+#..###..#..E..~~X",
    "XXv####.####.......X",
    "XXX,,,,,,,,,,,,XXXXX",
    "XXXXXXXXXXXXXXXXXXXX",
};

inline const Block kBlocks[] = {
    {4, 9, 4, 9, 1},   {6, 10, 8, 10, 2}, {10, 9, 10, 11, 3}, {15, 10, 16, 11, 1},
    {15, 3, 15, 3, 0}, {17, 7, 18, 7, 2}, {6, 7, 6, 7, 3},
};

inline int piece(const Block& b, int x, int y)
{
    // File codes 9-24 by shape and place in the block.
    if (b.x1 == b.x2 && b.y1 == b.y2)
        return 9;
    if (b.y1 == b.y2)
        return x == b.x1 ? 10 : x == b.x2 ? 12 : 11;
    if (b.x1 == b.x2)
        return y == b.y1 ? 13 : y == b.y2 ? 15 : 14;
    int col = x == b.x1 ? 0 : x == b.x2 ? 2 : 1;
    int row = y == b.y1 ? 0 : y == b.y2 ? 2 : 1;
    return 16 + 3 * row + col;
}

// The level file record of the busy level.
inline std::vector<unsigned char> record()
{
    std::vector<unsigned char> r(906, 0);
    unsigned char header[6] = {5, 11, 4, 15, 12, 1};
    std::memcpy(r.data(), header, 6);
    for (int y = 0; y < 15; y++) {
        for (int x = 0; x < 20; x++) {
            unsigned char* cell = &r[6 + 3 * (20 * y + x)];
            cell[0] = codeOf(kMap[y][x]);
            cell[2] = (unsigned char)(y < 7 ? 0 : y < 10 ? 1 : 2);
        }
    }
    for (const Block& b : kBlocks) {
        for (int y = b.y1; y <= b.y2; y++) {
            for (int x = b.x1; x <= b.x2; x++) {
                unsigned char* cell = &r[6 + 3 * (20 * y + x)];
                cell[0] = (unsigned char)piece(b, x, y);
                cell[1] = (unsigned char)b.holes;
            }
        }
    }
    return r;
}

} // namespace busylevel
