#pragma once
// Small boards for the tests of moving things: rows of characters from the
// top left, one per cell.
//   .  floor   ~  water   #  small wall   B  big wall   E  exit   g  grass
//   o  one-cell cheese block   P  door pivot   ^ v < >  wings above, below,
//   left, right of their pivot   w  water with a wing above its pivot on it
// Cells not given stay floor of colour 1.
#include <cstdlib>
#include <string>
#include <vector>

#include "CLevelData.h"

inline void paint(CLevelData& level, const std::vector<std::string>& rows) {
    level.clear();
    for (int i = 0; i < CLevelData::CELLS; i++)
        level.color[i] = 1;
    for (int y = 0; y < (int)rows.size(); y++)
        for (int x = 0; x < (int)rows[y].size(); x++) {
            int t = 0;
            switch (rows[y][x]) {
            case '~': level.setWater(x, y, true); break;
            case '#': t = 22; break;
            case 'B': t = 63; break;
            case 'E': t = 2; break;
            case 'g': t = 4; break;
            case 'o': t = 45; break;
            case 'P': t = 1; break;
            case '^': t = 41; break;
            case 'v': t = 42; break;
            case '<': t = 43; break;
            case '>': t = 44; break;
            default: break;
            }
            level.setTile(x, y, static_cast<CTiles::TileType>(t));
        }
}

// The rows of the board's top-left w by h cells in the same legend
// (water shown as '~' only where the tile is floor).
inline std::vector<std::string> rowsOf(const CLevelData& level, int w, int h) {
    std::vector<std::string> rows;
    for (int y = 0; y < h; y++) {
        std::string r;
        for (int x = 0; x < w; x++) {
            switch (static_cast<int>(level.getTile(x, y))) {
            case 0: r += level.waterAt(x, y) ? '~' : '.'; break;
            case 1: r += 'P'; break;
            case 2: r += 'E'; break;
            case 4: r += 'g'; break;
            case 22: r += '#'; break;
            case 41: r += '^'; break;
            case 42: r += 'v'; break;
            case 43: r += '<'; break;
            case 44: r += '>'; break;
            case 63: r += 'B'; break;
            default: r += 'o'; break;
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
