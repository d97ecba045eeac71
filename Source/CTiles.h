#pragma once

class CTiles {
public:
    CTiles() {}
    ~CTiles() {}

    // What stands on a board cell. 23-35 are not used on the board, 36 is
    // never placed, 37-40 exist only for drawing water.
    enum TileType {
        TT_FLOOR = 0,
        TT_DOOR_PIVOT = 1,
        TT_EXIT = 2,
        TT_OBSTACLE = 3,
        TT_GRASS = 4,
        TT_FLOWER_FIRST = 5,
        TT_FLOWER_LAST = 21,
        TT_WALL_SMALL = 22,
        TT_FREE = 36,
        TT_WATER_BELOW_WATER = 37,
        TT_WATER_BELOW_COLOR0 = 38,
        TT_WATER_BELOW_COLOR1 = 39,
        TT_WATER_BELOW_COLOR2 = 40,
        TT_WING_UP = 41,
        TT_WING_DOWN = 42,
        TT_WING_LEFT = 43,
        TT_WING_RIGHT = 44,
        TT_BLOCK_SINGLE = 45,
        TT_BLOCK_COL_TOP = 46,
        TT_BLOCK_COL_MID = 47,
        TT_BLOCK_COL_BOTTOM = 48,
        TT_BLOCK_ROW_LEFT = 49,
        TT_BLOCK_ROW_MID = 50,
        TT_BLOCK_ROW_RIGHT = 51,
        TT_BLOCK_TOP_LEFT = 52,
        TT_BLOCK_TOP = 53,
        TT_BLOCK_TOP_RIGHT = 54,
        TT_BLOCK_INNER = 55,
        TT_BLOCK_TOP_EDGE = 56,
        TT_BLOCK_BOTTOM_EDGE = 57,
        TT_BLOCK_LEFT = 58,
        TT_BLOCK_RIGHT = 59,
        TT_BLOCK_BOTTOM_LEFT = 60,
        TT_BLOCK_BOTTOM = 61,
        TT_BLOCK_BOTTOM_RIGHT = 62,
        TT_WALL_BIG = 63,
        TT_WALL_BIG2 = 64,
    };

    // The frame that draws a cell content: a 32 by 32 frame of "tiles.png",
    // or for cheese block pieces of "cheese_32x32.png".
    int tileNumber(TileType type);
};
