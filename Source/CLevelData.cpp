/*
 * Decodes a level record into per-cell grids and answers questions about single cells and whole
 * cheese blocks. load fills the grids, after which the getters and setters work on them through
 * the same inside test and index formula. Blocks are not stored as objects: their extent is worked
 * out from the edges that their tile numbers imply.
 */
#include "CLevelData.h"

#include <cstring>

namespace {

// Tile and water flag of one file code; unknown codes are dry floor.
void decodeCell(unsigned char code, CTiles::TileType& t, bool& wet)
{
    wet = false;
    int v = 0;
    if (code == 1) {
        wet = true;
    } else if (code == 2) {
        v = 2;
    } else if (code == 3) {
        v = 22;
    } else if (code == 4) {
        v = 1;
    } else if (code >= 5 && code <= 8) {
        // The order in the file differs from the tile numbers, hence the table: code 6 becomes
        // tile 41.
        static const int wings[4] = {43, 41, 44, 42};
        v = wings[code - 5];
    } else if (code == 9) {
        v = 45;
    } else if (code >= 10 && code <= 12) {
        v = 49 + (code - 10);
    } else if (code >= 13 && code <= 15) {
        v = 46 + (code - 13);
    } else if (code >= 16 && code <= 24) {
        // Nine parts of a large block, row by row from its top left corner: code 16 is tile 52,
        // the top left, and code 20 is tile 55, the middle, which is no edge at all.
        static const int big[9] = {52, 53, 54, 58, 55, 59, 60, 61, 62};
        v = big[code - 16];
    } else if (code == 25) {
        v = 3;
    } else if (code >= 74 && code <= 78) {
        v = 4 + (code - 74);
    } else if (code == 79) {
        v = 63;
    } else if (code == 80) {
        v = 64;
    } else if (code >= 91 && code <= 103) {
        v = 9 + (code - 91);
    }
    t = static_cast<CTiles::TileType>(v);
}

// The four edge tests name the tiles at which a block ends on that side. Tile 45 is in all four,
// being a block of one cell; 46 to 48 form a column one cell wide, 49 to 51 a row one cell high.
bool isLeftEdge(int t)
{
    return t == 45 || t == 46 || t == 47 || t == 48 || t == 49 || t == 52 || t == 58 || t == 60;
}
bool isRightEdge(int t)
{
    return t == 45 || t == 46 || t == 47 || t == 48 || t == 51 || t == 54 || t == 59 || t == 62;
}
bool isTopEdge(int t)
{
    return t == 45 || t == 46 || t == 49 || t == 50 || t == 51 || t == 52 || t == 53 || t == 54 || t == 56;
}
bool isBottomEdge(int t)
{
    return t == 45 || t == 48 || t == 49 || t == 50 || t == 51 || t == 57 || t == 60 || t == 61 || t == 62;
}

} // namespace

CLevelData::CLevelData()
    : exitX(0), exitY(0), exitKind(0), startX(0), startY(0), startDir(0)
{
    std::memset(color, 0, sizeof(color));
    clear();
}

// Leaves colours, exit and start as they are; load overwrites them.
void CLevelData::clear()
{
    for (int i = 0; i < CELLS; i++) {
        water[i] = false;
        tile[i] = CTiles::TT_FLOOR;
        cheeseHoles[i] = 0;
    }
}

CTiles::TileType CLevelData::getTile(int x, int y) const
{
    return inside(x, y) ? tile[index(x, y)] : CTiles::TT_WALL_BIG;
}

bool CLevelData::blockAt(int x, int y) const
{
    int t = getTile(x, y);
    return t >= 45 && t <= 62;
}

short CLevelData::cheeseAt(int x, int y) const
{
    return inside(x, y) ? cheeseHoles[index(x, y)] : 0;
}

bool CLevelData::waterAt(int x, int y) const
{
    return inside(x, y) && water[index(x, y)];
}

short CLevelData::wallAt(int x, int y) const
{
    switch (getTile(x, y)) {
    case CTiles::TT_WALL_SMALL:
        return 1;
    case CTiles::TT_WALL_BIG:
        return 2;
    case CTiles::TT_WALL_BIG2:
        return 3;
    default:
        return 0;
    }
}

short CLevelData::getColorAt(int x, int y) const
{
    return inside(x, y) ? color[index(x, y)] : 1;
}

void CLevelData::setTile(int x, int y, CTiles::TileType t)
{
    if (inside(x, y))
        tile[index(x, y)] = t;
}

void CLevelData::setCheese(int x, int y, short holes)
{
    if (inside(x, y))
        cheeseHoles[index(x, y)] = holes;
}

void CLevelData::setWater(int x, int y, bool w)
{
    if (inside(x, y))
        water[index(x, y)] = w;
}

void CLevelData::getPlayerPos(short& x, short& y, short& dir) const
{
    x = startX;
    y = startY;
    dir = startDir;
}

void CLevelData::setStartPos(short x, short y, short dir)
{
    startX = x;
    startY = y;
    startDir = dir;
}

void CLevelData::copyFrom(const CLevelData* source)
{
    // A null source or the board itself changes nothing. Plain assignment copies everything, as
    // the grids are arrays inside the object.
    if (source && source != this)
        *this = *source;
}

// Walks from the cell to each side until an edge tile or the border of the board. From the middle
// of a row 49, 50, 51 at x 4 to 6, x1 becomes 4 and x2 becomes 6, while y1 and y2 stay at y
// because tile 50 is both top and bottom edge. Only the row and column through the cell are looked
// at, so blocks must be rectangles.
void CLevelData::getBlockDimension(int x, int y, int& x1, int& y1, int& x2, int& y2) const
{
    x1 = x;
    while (x1 > 0 && !isLeftEdge(getTile(x1, y)))
        x1--;
    x2 = x;
    while (x2 < WIDTH - 1 && !isRightEdge(getTile(x2, y)))
        x2++;
    y1 = y;
    while (y1 > 0 && !isTopEdge(getTile(x, y1)))
        y1--;
    y2 = y;
    while (y2 < HEIGHT - 1 && !isBottomEdge(getTile(x, y2)))
        y2++;
}

bool CLevelData::load(const unsigned char* buffer, int& offset)
{
    clear();
    const unsigned char* p = buffer + offset;
    // The record counts the start cell from 1, the board from 0. The exit keeps its count from 1.
    startX = static_cast<short>(p[0] - 1);
    startY = static_cast<short>(p[1] - 1);
    startDir = p[2];
    exitX = p[3];
    exitY = p[4];
    exitKind = p[5];
    p += 6;
    for (int y = 0; y < HEIGHT; y++) {
        for (int x = 0; x < WIDTH; x++) {
            // The record runs row by row but the grids column by column: cell (2, 1) is the
            // record's cell 22 and index 31.
            int i = index(x, y);
            decodeCell(p[0], tile[i], water[i]);
            cheeseHoles[i] = p[1];
            color[i] = p[2];
            p += 3;
        }
    }
    // Comes after the loop, which would otherwise overwrite it. An exit outside the board is
    // ignored by setTile.
    setTile(exitX - 1, exitY - 1, CTiles::TT_EXIT);
    // 6 header bytes and 300 cells of 3 bytes make 906, so the next call can read the following
    // record.
    offset += RECORD_SIZE;
    return true;
}
