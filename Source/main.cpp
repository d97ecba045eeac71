#include <cstring>

#include "CGame.h"
#include "KMiscTools.h"

int kanjiMain(int argc, char** argv) {
    (void)argc;
    (void)argv;
    KMiscTools::setFileSource(true);
    const char* path = KMiscTools::makeFilePath("levels.dat");
    char* levelsPath = new char[strlen(path) + 1];
    strcpy(levelsPath, path);

    CGame* game = new CGame();
    if (game->init(levelsPath)) {
        while (!game->loopApp()) {
        }
    }
    delete game;
    delete[] levelsPath;
    return 0;
}
