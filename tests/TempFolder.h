#pragma once
// A fresh folder under /tmp for one test's files, removed with everything in
// it when the object goes; and whole-file reads and writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KTest.h"

namespace testfs {

// Writes straight from the caller's bytes: no copy, so that tests which
// measure the memory a loader takes see only the loader's.
inline void writeBytes(const std::string& path, const char* data, size_t size) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(data, static_cast<std::streamsize>(size));
}
inline void writeFile(const std::string& path, const std::string& bytes) {
    writeBytes(path, bytes.data(), bytes.size());
}
inline void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    writeBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The whole file; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
inline std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

} // namespace testfs

class TempFolder {
public:
    // The folder is /tmp/<prefix>_XXXXXX.
    explicit TempFolder(const std::string& prefix = "tandrel_test") {
        std::string tmpl = "/tmp/" + prefix + "_XXXXXX";
        if (mkdtemp(&tmpl[0]))
            path = tmpl;
        else
            ADD_FAILURE() << "no temporary folder";
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const { testfs::writeFile(file(name), bytes); }
    std::string read(const std::string& name) const { return testfs::readFile(file(name)); }
    bool exists(const std::string& name) const { return testfs::exists(file(name)); }
    // Copies a file in under `name`; nothing when `from` cannot be read.
    void copyIn(const std::string& from, const std::string& name) const {
        std::ifstream f(from, std::ios::binary);
        if (f)
            write(name, std::string(std::istreambuf_iterator<char>(f), {}));
    }

    std::string path;
};

// A temporary folder that is the engine's data folder while it lives.
class DataFolder : public TempFolder {
public:
    explicit DataFolder(const std::string& prefix = "tandrel_test") : TempFolder(prefix) {
        ktest::setDataFolder(path);
    }
};
