// Packs files into the resource archive "files.pak" (a ZIP), under their bare
// names, with a fixed date so that every build writes the same bytes.
#include <minizip/zip.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <archive> <file>...\n", argv[0]);
        return 2;
    }
    std::string tmp = std::string(argv[1]) + ".tmp";
    zipFile zf = zipOpen(tmp.c_str(), APPEND_STATUS_CREATE);
    if (!zf) {
        std::fprintf(stderr, "pak: cannot create %s\n", tmp.c_str());
        return 1;
    }
    bool ok = true;
    for (int i = 2; i < argc && ok; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "pak: cannot read %s\n", argv[i]);
            ok = false;
            break;
        }
        std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string path = argv[i];
        std::string name = path.substr(path.find_last_of('/') + 1);
        zip_fileinfo info = {};
        info.tmz_date.tm_year = 2026;
        info.tmz_date.tm_mon = 0;
        info.tmz_date.tm_mday = 1;
        ok = zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9) == ZIP_OK &&
             zipWriteInFileInZip(zf, data.data(), unsigned(data.size())) == ZIP_OK &&
             zipCloseFileInZip(zf) == ZIP_OK;
        if (!ok) std::fprintf(stderr, "pak: cannot add %s\n", argv[i]);
    }
    if (zipClose(zf, nullptr) != ZIP_OK) ok = false;
    if (!ok || std::rename(tmp.c_str(), argv[1]) != 0) {
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
