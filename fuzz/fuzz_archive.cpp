// The resource archive, ZIP or tar: registering it and reading the files the
// game asks for (and a few plain names) out of it.
#include <cstring>

#include "FuzzCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const names[] = {
        "levels.dat", "English.txt", "German.txt", "config.ini", "tiles.png", "fonts.png", "click.wav",
        "a.txt",      "dir/b.txt",   "x",
    };
    std::string path = fuzz::put("files.pak", data, size);
    kengine::clearArchives();
    if (KResource::addArchive(path.c_str(), 0, "") != 0)
        return 0;
    for (const char* name : names) {
        unsigned char* buffer = nullptr;
        unsigned long got = 0;
        if (KResource::loadResource(KMiscTools::makeFilePath(name), buffer, got)) {
            // Every byte of the entry is there: touch the last.
            volatile unsigned char last = got ? buffer[got - 1] : 0;
            (void)last;
            delete[] buffer;
        }
    }
    kengine::clearArchives();
    return 0;
}
