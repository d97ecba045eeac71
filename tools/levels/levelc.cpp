// levelc: compiles level sources into the level file and decompiles it back.
//   levelc compile OUT.dat (SET.txt | LEVEL.lvl)...
//   levelc decompile IN.dat OUTDIR
// A set file lists level sources, one per line, relative to its own folder.
// Nothing is written when any source is bad.
#include "LevelSource.h"

#include <cstdio>
#include <sys/stat.h>

using namespace levelsrc;

namespace {

int compileCmd(int argc, char** argv) {
    std::vector<std::string> sources(argv + 3, argv + argc);
    std::string errors;
    if (compileFiles(sources, argv[2], errors)) return 0;
    std::fputs(errors.c_str(), stderr);
    return 1;
}

int decompileCmd(const std::string& in, std::string dir) {
    std::string data, error;
    if (!readFile(in, data)) {
        std::fprintf(stderr, "%s: cannot read\n", in.c_str());
        return 1;
    }
    std::vector<Record> levels;
    if (!unpack(std::vector<uint8_t>(data.begin(), data.end()), levels, error)) {
        std::fprintf(stderr, "%s: %s\n", in.c_str(), error.c_str());
        return 1;
    }
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::vector<std::string> texts(levels.size());
    std::string set;
    bool ok = true;
    for (size_t i = 0; i < levels.size(); i++) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02zu.lvl", i + 1);
        if (!decompile(levels[i], name, texts[i], error)) {
            std::fprintf(stderr, "%s: %s\n", in.c_str(), error.c_str());
            ok = false;
        }
        set += std::string(name) + "\n";
    }
    if (!ok) return 1;
    mkdir(dir.c_str(), 0755);
    for (size_t i = 0; i < levels.size(); i++) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02zu.lvl", i + 1);
        if (!writeFileAtomically(dir + name, texts[i])) {
            std::fprintf(stderr, "%s%s: cannot write\n", dir.c_str(), name);
            return 1;
        }
    }
    return writeFileAtomically(dir + "set.txt", set) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string cmd = argc > 1 ? argv[1] : "";
    if (cmd == "compile" && argc >= 4) return compileCmd(argc, argv);
    if (cmd == "decompile" && argc == 4) return decompileCmd(argv[2], argv[3]);
    std::fprintf(stderr, "usage: levelc compile OUT.dat (SET.txt | LEVEL.lvl)...\n"
                         "       levelc decompile IN.dat OUTDIR\n");
    return 2;
}
