#include "CSafeFile.h"

#include <cstdio>
#include <unistd.h>

void (*CSafeFile::beforeRename)(const std::string&) = nullptr;

bool CSafeFile::replace(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok; // on disk before it takes the old file's place
    ok = std::fclose(f) == 0 && ok;
    if (ok && beforeRename)
        beforeRename(temp);
    if (ok)
        ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}
