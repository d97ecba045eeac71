// The process entry: the engine owns main and calls the game's kanjiMain once.
int kanjiMain(int argc, char** argv);

int main(int argc, char** argv) {
    kanjiMain(argc, argv);
    return 0;
}
