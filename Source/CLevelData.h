#pragma once
// One level's board: exit, player start and, per cell, water, tile, cheese
// holes and floor colour. Grids are column-major (index x * 15 + y); every
// accessor checks its cell, and outside the board reads as big wall.
#include "CTiles.h"

class CLevelData {
public:
    enum { WIDTH = 20, HEIGHT = 15, CELLS = WIDTH * HEIGHT, RECORD_SIZE = 906 };

    CLevelData();
    ~CLevelData() {}

    void clear();

    CTiles::TileType getTile(int x, int y) const;
    bool blockAt(int x, int y) const;
    short cheeseAt(int x, int y) const;
    bool waterAt(int x, int y) const;
    // 0 no wall, 1 small wall (22), 2 big wall (63, and outside), 3 big wall (64).
    short wallAt(int x, int y) const;
    short getColorAt(int x, int y) const;

    void setTile(int x, int y, CTiles::TileType t);
    void setCheese(int x, int y, short holes);
    void setWater(int x, int y, bool water);

    void getPlayerPos(short& x, short& y, short& dir) const;
    void setStartPos(short x, short y, short dir);
    void copyFrom(const CLevelData* source);

    // Rectangle (corners included) of the cheese block holding (x, y).
    void getBlockDimension(int x, int y, int& x1, int& y1, int& x2, int& y2) const;

    // Decodes the 906-byte record at buffer + offset and advances offset.
    // The caller guarantees the bytes are there.
    bool load(const unsigned char* buffer, int& offset);

    static bool inside(int x, int y) { return x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT; }
    static int index(int x, int y) { return x * HEIGHT + y; }

    short exitX;    // counted from 1
    short exitY;    // counted from 1
    short exitKind; // which exit-hole picture
    short startX;   // counted from 0
    short startY;
    short startDir; // PlayerState facing
    bool water[CELLS];
    CTiles::TileType tile[CELLS];
    short cheeseHoles[CELLS];
    short color[CELLS];
};
