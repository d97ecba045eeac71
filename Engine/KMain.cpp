// The process entry: the engine owns main and calls the game's kanjiMain once.
#include "KEngineState.h"

int kanjiMain(int argc, char** argv);

int main(int argc, char** argv) {
    kengine::traceStartup("main");
    kanjiMain(argc, argv);
    return 0;
}
