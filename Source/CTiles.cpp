/*
 * Maps a cell content to its frame number, first by two ranges with a fixed offset, then by single
 * cases.
 */
#include "CTiles.h"

int CTiles::tileNumber(TileType type) {
    const int t = type;
    // Content 5 gives frame 11 and content 21 gives frame 27.
    if (t >= 5 && t <= 21) // decorations on grass
        return t + 6;
    if (t >= 32 && t <= 36)
        return t + 54;
    switch (t) {
    case 2: return 84;
    case 4: return 7;
    case 22: case 28: return 13;
    case 23: return 64;
    case 24: return 66;
    case 25: return 67;
    case 26: return 68;
    case 27: return 69;
    case 29: return 15;
    case 30: return 72;
    case 31: return 73;
    case 37: case 51: return 6;
    case 38: case 50: return 5;
    case 39: return 3;
    case 40: case 49: return 4;
    case 46: return 16;
    case 47: return 17;
    case 48: return 18;
    case 52: return 28;
    case 53: return 29;
    case 54: return 30;
    case 55: return 32;
    case 58: return 31;
    case 59: return 33;
    case 60: return 34;
    case 61: return 35;
    case 62: return 36;
    // Contents without a case, such as 1, 3 or 41 to 45, share frame 0 with the floor.
    default: return 0;
    }
}
