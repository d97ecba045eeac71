#include "Figures.h"

#include <cstdio>
#include <algorithm>
#include <fstream>
#include <sstream>

namespace figures {

std::string levelName(int index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c-%02d", index < 20 ? 'K' : 'P', (index % 20) + 1);
    return buf;
}

bool readTable(const std::string& path, std::vector<Row>& rows) {
    std::ifstream f(path);
    if (!f) return false;
    rows.clear();
    std::string line;
    while (std::getline(f, line)) {
        if (line.empty() || line[0] == ';') continue;
        std::istringstream s(line);
        Row r;
        if (!(s >> r.name >> r.pushes >> r.steps >> r.states)) return false;
        rows.push_back(r);
    }
    return true;
}

bool writeTable(const std::string& path, const std::vector<Row>& rows) {
    std::ofstream f(path, std::ios::trunc);
    if (!f) return false;
    f << "; level  pushes  steps  states   (written by tandrel_solve --table)\n";
    for (const Row& r : rows) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s %6d %6d %8ld\n", r.name.c_str(), r.pushes, r.steps, r.states);
        f << buf;
    }
    return bool(f);
}

bool loadLevels(const std::string& path, std::vector<CLevelData>& levels) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (data.empty()) return false;
    size_t n = std::min<size_t>(data[0], (data.size() - 1) / CLevelData::RECORD_SIZE);
    levels.assign(n, CLevelData());
    int offset = 1;
    for (size_t i = 0; i < n; i++) levels[i].load(data.data(), offset);
    return true;
}

} // namespace figures
