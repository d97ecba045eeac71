// Writes the game's eight pictures into the folder given on the command line.
#include "Draw.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    bool ok = makeTiles(dir) && makeDoors(dir) && makeBackground(dir) && makeFonts(dir) && makeWalls(dir) &&
              makeBigWalls(dir) && makeCheese(dir);
    return ok ? 0 : 1;
}
