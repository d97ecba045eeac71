// The process entry: the engine owns main and calls the game's kanjiMain once;
// its result is the status the process ends with.
#include "KEngineState.h"

int kanjiMain(int argc, char** argv);

int main(int argc, char** argv) {
    kengine::traceStartup("main");
    return kanjiMain(argc, argv);
}
