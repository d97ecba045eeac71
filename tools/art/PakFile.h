#pragma once
// Reads "files.pak" (the ZIP that tandrel_pak writes) back, for the tools and
// tests that look at what the build ships: pictures, samples and texts exist
// only in the archive, never as loose copies beside it.
#include <minizip/unzip.h>

#include <map>
#include <string>
#include <vector>

namespace pakfile {

using Bytes = std::vector<unsigned char>;

// Every entry by name; false when the archive is missing or an entry does not
// read back whole (its CRC is checked on closing).
inline bool readAll(const std::string& archive, std::map<std::string, Bytes>& entries) {
    unzFile z = unzOpen64(archive.c_str());
    if (!z)
        return false;
    bool ok = true;
    for (int r = unzGoToFirstFile(z); ok && r == UNZ_OK; r = unzGoToNextFile(z)) {
        char name[256];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(z, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(z) != UNZ_OK) {
            ok = false;
            break;
        }
        Bytes data(static_cast<size_t>(info.uncompressed_size));
        int got = data.empty() ? 0 : unzReadCurrentFile(z, data.data(), static_cast<unsigned>(data.size()));
        ok = unzCloseCurrentFile(z) == UNZ_OK && got == static_cast<int>(data.size());
        entries[name] = std::move(data);
    }
    unzClose(z);
    return ok;
}

// One entry; empty when the archive does not hold it.
inline Bytes read(const std::string& archive, const std::string& name) {
    std::map<std::string, Bytes> entries;
    readAll(archive, entries);
    auto it = entries.find(name);
    return it == entries.end() ? Bytes() : it->second;
}

} // namespace pakfile
