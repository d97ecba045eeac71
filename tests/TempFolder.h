#pragma once
// The one way tests and tools make temporary files: a fresh folder in the
// system's temporary folder, removed with everything in it when the object
// goes; and whole-file reads and writes. Needs no test framework, so that the
// build's tools use it too.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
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
    // The folder is <temporary folder>/<prefix>_XXXXXX ($TMPDIR, else /tmp).
    // Throws when it cannot be made: a test then fails rather than write
    // somewhere else.
    explicit TempFolder(const std::string& prefix = "tandrel_test") {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        std::string tmpl = (base / (prefix + "_XXXXXX")).string();
        if (!mkdtemp(&tmpl[0]))
            throw std::runtime_error("cannot make a temporary folder " + tmpl);
        path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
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
