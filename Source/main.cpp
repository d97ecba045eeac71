#include <cstdio>
#include <cstring>
#include <string>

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
    bool started = game->init(levelsPath);
    std::string why = game->allLevels.loadError;
    if (started) {
        while (!game->loopApp()) {
        }
    }
    delete game; // writes the settings and progress files that changed
    // A run that could not start is told and is no success; after the files
    // have been written, so that their own messages come first.
    int status = 0;
    if (!started) {
        std::fprintf(stderr, "tandrel: cannot read %s: %s\n", levelsPath, why.c_str());
        status = 1;
    }
    delete[] levelsPath;
    return status;
}
