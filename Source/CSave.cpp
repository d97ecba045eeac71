/*
 * Keeps a table of solved levels in memory and mirrors it to save.dat. loadSavegames resets the
 * table and fills it from the file, setSolved changes single slots and raises dirty, and the
 * destructor writes the whole table when dirty is set.
 */
#include "CSave.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "CSafeFile.h"
#include "KMiscTools.h"

CSave::CSave() : dirty(false), game(nullptr) { initSlots(); }

CSave::~CSave() {
    if (dirty)
        saveGames();
}

void CSave::initSlots() {
    for (int i = 0; i < SLOTS; ++i)
        slots[i] = 'U';
}

// An index outside 0 to 99 counts as not solved.
bool CSave::isSolved(int n) { return n >= 0 && n < SLOTS && slots[n] == 'S'; }

void CSave::setSolved(int n, bool solved) {
    if (n < 0 || n >= SLOTS)
        return;
    bool changed = false;
    if (solved && slots[n] != 'S') {
        slots[n] = 'S';
        changed = true;
    } else if (!solved && slots[n] == 'S') {
        slots[n] = 'U';
        changed = true;
    }
    dirty = dirty || changed;
}

int CSave::howManyKids() {
    int count = 0;
    for (int i = 0; i < 20; ++i)
        count += isSolved(i) ? 1 : 0;
    return count;
}

int CSave::howManyPuzzles() {
    int count = 0;
    for (int i = 20; i < 40; ++i)
        count += isSolved(i) ? 1 : 0;
    return count;
}

// Slots 40 to 99 have no part in this total.
int CSave::howManyTotal() { return howManyKids() + howManyPuzzles(); }

bool CSave::loadSavegames(CGame* g) {
    game = g;
    initSlots();
    std::string path = KMiscTools::makeFilePath("save.dat");
    // A named pipe or a device in the file's place would block or never end.
    struct stat st;
    FILE* f = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? std::fopen(path.c_str(), "rb") : nullptr;
    if (!f) {
        // With no file to read, this makes the destructor create one even if no level gets solved.
        dirty = true;
        return false;
    }
    int n = 0;
    for (; n < SLOTS; ++n) {
        int c = std::fgetc(f);
        if (c == EOF)
            break;
        // Any other byte leaves the slot unsolved.
        if (c == 'S')
            setSolved(n, true);
    }
    std::fclose(f);
    if (n == SLOTS)
        return true;
    // A short file keeps the slots read so far, and dirty has all 100 written out later.
    dirty = true;
    return false;
}

void CSave::saveGames() {
    std::string bytes(SLOTS, 'U');
    for (int i = 0; i < SLOTS; ++i)
        if (isSolved(i))
            bytes[i] = 'S';
    // The old file stays; the player is told that this run's progress is lost.
    std::string path = KMiscTools::makeFilePath("save.dat");
    if (!CSafeFile::replace(path, bytes))
        std::fprintf(stderr, "tandrel: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
}
