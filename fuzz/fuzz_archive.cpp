// The resource archive, ZIP or tar: registering it and reading the files the
// game asks for (and a few plain names) out of it.
#include <cstring>
#include <vector>

#include "FuzzCommon.h"

namespace {

// A tar's header blocks with their check sums made right, so that a changed
// field reaches the reader instead of failing the check (the unit tests cover
// wrong sums). A ZIP is left as it is.
std::vector<uint8_t> withTarSums(const uint8_t* data, size_t size) {
    std::vector<uint8_t> b(data, data + size);
    if (size >= 2 && b[0] == 'P' && b[1] == 'K')
        return b;
    for (size_t at = 0; at + 512 <= b.size();) {
        uint8_t* h = &b[at];
        unsigned sum = 0;
        for (int i = 0; i < 512; ++i)
            sum += (i >= 148 && i < 156) ? ' ' : h[i];
        if (sum == 8 * ' ')
            break; // all zero: the end marker
        char field[8];
        snprintf(field, sizeof(field), "%06o", sum & 0777777);
        memcpy(h + 148, field, 7);
        h[155] = ' ';
        unsigned long long length = 0;
        int i = 124;
        while (i < 136 && h[i] == ' ')
            ++i;
        for (; i < 136 && h[i] >= '0' && h[i] <= '7'; ++i)
            length = length * 8 + (h[i] - '0');
        if (length > b.size())
            break;
        at += 512 + (length + 511) / 512 * 512;
    }
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const names[] = {
        "levels.dat", "English.txt", "German.txt", "config.ini", "tiles.png", "fonts.png", "click.wav",
        "a.txt",      "dir/b.txt",   "x",
    };
    std::vector<uint8_t> fixed = withTarSums(data, size);
    std::string path = fuzz::put("files.pak", fixed.data(), fixed.size());
    kengine::clearArchives();
    // An entry is read at most at what its compressed bytes inflate to.
    fuzz::Allowance allowance(1032 * size + fuzz::kSlack);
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
