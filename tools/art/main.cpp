// Writes the game's eight pictures into an output folder (the build's art
// folder, from which they are packed into "files.pak"), reading the SVG
// sources from the art folder.
#include "Draw.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <art sources folder>\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    setArtSources(argv[2]);
    bool ok = makeTiles(dir) && makeDoors(dir) && makeBackground(dir) && makeFonts(dir) && makeWalls(dir) &&
              makeBigWalls(dir) && makeCheese(dir);
    return ok ? 0 : 1;
}
