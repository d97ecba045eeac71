#pragma once
// Helpers for the tests of moving things, on the small boards of
// BoardFixture.h (paintBoard and its legend).
#include <cstdlib>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "CLevelData.h"

// The rows of the board's top-left w by h cells in the same legend
// (water shown as '~' only where the tile is floor).
inline std::vector<std::string> rowsOf(const CLevelData& level, int w, int h) {
    std::vector<std::string> rows;
    for (int y = 0; y < h; y++) {
        std::string r;
        for (int x = 0; x < w; x++) {
            switch (static_cast<int>(level.getTile(x, y))) {
            case 0: r += level.waterAt(x, y) ? '~' : '.'; break;
            case 1: r += 'o'; break;
            case 2: r += 'E'; break;
            case 4: r += 'g'; break;
            case 22: r += '#'; break;
            case 41: r += '^'; break;
            case 42: r += 'v'; break;
            case 43: r += '<'; break;
            case 44: r += '>'; break;
            case 63: r += 'H'; break;
            default: r += 'B'; break;
            }
        }
        rows.push_back(r);
    }
    return rows;
}

// A seed after which the first rand() % mod is want (the game never seeds;
// tests do, to replay a known sequence).
inline unsigned seedGiving(int mod, int want) {
    for (unsigned s = 1;; s++) {
        std::srand(s);
        if (std::rand() % mod == want) {
            std::srand(s);
            return s;
        }
    }
}
