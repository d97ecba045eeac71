#pragma once
// What the build ships in its data folder (TANDREL_DATA_DIR): "files.pak" and
// "levels.dat". Pictures, samples and texts are read out of the archive, as
// the game reads them; the folder holds no loose copies.
#include <map>
#include <string>

#include "../tools/art/PakFile.h"

namespace built {

inline std::string path(const std::string& name) { return std::string(TANDREL_DATA_DIR) + "/" + name; }

// The archive's entries, read once per program (empty without an archive).
inline const std::map<std::string, pakfile::Bytes>& archive() {
    static const std::map<std::string, pakfile::Bytes> entries = [] {
        std::map<std::string, pakfile::Bytes> e;
        pakfile::readAll(path("files.pak"), e);
        return e;
    }();
    return entries;
}

// One file of the archive; empty when it holds none.
inline const pakfile::Bytes& fromArchive(const std::string& name) {
    static const pakfile::Bytes none;
    auto it = archive().find(name);
    return it == archive().end() ? none : it->second;
}

} // namespace built
