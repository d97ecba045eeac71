/*
 * Turns solver results into rows of figures, writes and reads those rows as a text table, and
 * loads the levels they describe. A row comes from rowOf, goes out through writeTable and comes
 * back through readTable, so the two table functions must agree on column order and on how the
 * trailing block list is spaced.
 */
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
        // A malformed line fails the whole read, though rows parsed before it stay in the vector.
        if (!(s >> r.name >> r.pushes >> r.runs >> r.doors >> r.steps >> r.states)) return false;
        // The block list may hold several words. They are rejoined with single spaces, as
        // blockList wrote them, so that a row read back compares equal to a fresh one.
        std::string rest, word;
        while (s >> word) rest += (rest.empty() ? "" : " ") + word;
        if (rest.empty()) return false;
        r.unpushed = rest;
        rows.push_back(r);
    }
    return true;
}

bool writeTable(const std::string& path, const std::vector<Row>& rows) {
    std::ofstream f(path, std::ios::trunc);
    if (!f) return false;
    f << "; level pushes  runs doors  steps   states  unpushed   (written by tandrel_solve --table)\n";
    for (const Row& r : rows) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s %6d %5d %5d %6d %8ld  ", r.name.c_str(), r.pushes, r.runs, r.doors, r.steps,
                      r.states);
        f << buf << r.unpushed << "\n";
    }
    return bool(f);
}

Row rowOf(const std::string& name, const solver::Result& r) {
    Row row;
    row.name = name;
    row.states = r.states;
    if (!r.solvable) {
        // The unpushed field keeps its default "-", which readTable needs because it rejects a
        // line without that column.
        row.pushes = row.runs = row.doors = row.steps = -1;
        return row;
    }
    row.pushes = r.pushes;
    row.runs = r.runs;
    row.doors = r.doorTurns;
    row.steps = r.steps;
    row.unpushed = blockList(r.unpushed);
    return row;
}

std::string blockList(const std::vector<solver::BlockAt>& blocks) {
    std::string s;
    for (const solver::BlockAt& b : blocks) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%d,%d:%dx%d", s.empty() ? "" : " ", b.x, b.y, b.w, b.h);
        s += buf;
    }
    return s.empty() ? "-" : s;
}

bool loadLevels(const std::string& path, std::vector<CLevelData>& levels) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (data.empty()) return false;
    // A short file yields just its whole records: a count byte of 40 with data for 12 gives 12
    // levels.
    size_t n = std::min<size_t>(data[0], (data.size() - 1) / CLevelData::RECORD_SIZE);
    levels.assign(n, CLevelData());
    int offset = 1;
    for (size_t i = 0; i < n; i++) levels[i].load(data.data(), offset);
    return true;
}

} // namespace figures
