// The process entry: the engine owns main and calls the game's kanjiMain once;
// its result is the status the process ends with.
int kanjiMain(int argc, char** argv);

int main(int argc, char** argv) { return kanjiMain(argc, argv); }
