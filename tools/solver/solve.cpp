// tandrel_solve: proves the levels of a level file and prints, per level, the
// fewest pushes, the runs and door turns of that solution, its walking steps,
// the states explored, the blocks it never pushes and the time taken.
//   tandrel_solve LEVELS.dat [--keys] [--review] [--table OUT.txt] [LEVEL...]
// LEVEL is a level number counted from 1; without any, every level is solved.
// --keys adds the solution as arrow keys and as its runs and door turns; --review judges every block of the
// level: how often the solution pushes it, whether it can move at all, and
// what the level needs with that block taken away. --table writes the table
// of figures that the tests compare against.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CLevelData.h"
#include "Figures.h"
#include "Solver.h"

namespace {

void review(const CLevelData& level, const solver::Result& r) {
    const std::vector<solver::BlockAt> blocks = solver::blocksOf(level);
    const solver::Reach reach = solver::explore(level);
    for (size_t k = 0; k < blocks.size(); k++) {
        const solver::BlockAt& b = blocks[k];
        const char* move = reach.canMove[k] ? "can move" : reach.complete ? "NEVER MOVES (a wall)" : "not seen moving";
        CLevelData without = level;
        for (int y = b.y; y < b.y + b.h; y++)
            for (int x = b.x; x < b.x + b.w; x++) without.setTile(x, y, CTiles::TT_FLOOR);
        solver::Result w = solver::solve(without);
        char removed[64];
        if (w.solvable) std::snprintf(removed, sizeof removed, "pushes %d, states %ld", w.pushes, w.states);
        else std::snprintf(removed, sizeof removed, "%s", w.gaveUp ? "gave up" : "unsolvable");
        std::printf("    block %d,%d %dx%d: pushed %d time%s, %s; without it: %s\n", b.x, b.y, b.w, b.h,
                    r.solvable ? r.pushesOf[k] : 0, r.solvable && r.pushesOf[k] == 1 ? "" : "s", move, removed);
    }
    if (!reach.complete)
        std::printf("    (the exploration stopped at %ld states)\n", reach.states);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tandrel_solve LEVELS.dat [--keys] [--review] [--table OUT.txt] [LEVEL...]\n");
        return 2;
    }
    bool keys = false, reviewBlocks = false;
    std::string tablePath;
    std::vector<int> only;
    for (int i = 2; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--keys") keys = true;
        else if (a == "--review") reviewBlocks = true;
        else if (a == "--table" && i + 1 < argc) tablePath = argv[++i];
        else only.push_back(std::atoi(argv[i]) - 1);
    }
    std::vector<CLevelData> levels;
    if (!figures::loadLevels(argv[1], levels)) {
        std::fprintf(stderr, "%s: cannot read the level file\n", argv[1]);
        return 1;
    }
    if (only.empty())
        for (size_t i = 0; i < levels.size(); i++) only.push_back(int(i));

    std::vector<figures::Row> table;
    double total = 0;
    bool allSolved = true;
    for (int n : only) {
        if (n < 0 || n >= int(levels.size())) continue;
        auto t0 = std::chrono::steady_clock::now();
        solver::Result r = solver::solve(levels[size_t(n)]);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        total += ms;
        const figures::Row row = figures::rowOf(figures::levelName(n), r);
        if (r.solvable)
            std::printf("%s  pushes %3d  runs %3d  doors %2d  steps %4d  states %8ld  %8.1f ms  unpushed %s\n",
                        row.name.c_str(), row.pushes, row.runs, row.doors, row.steps, row.states, ms,
                        row.unpushed.c_str());
        else
            std::printf("%s  %s after %ld states  %8.1f ms\n", row.name.c_str(), r.gaveUp ? "GAVE UP" : "UNSOLVABLE",
                        r.states, ms);
        if (keys && r.solvable) {
            std::printf("    %s\n", solver::keyString(r.keys).c_str());
            std::printf("    %s\n", solver::planString(r.plan).c_str());
        }
        if (reviewBlocks) review(levels[size_t(n)], r);
        allSolved = allSolved && r.solvable;
        table.push_back(row);
    }
    std::printf("total %.1f ms for %zu levels\n", total, only.size());
    if (!tablePath.empty() && !figures::writeTable(tablePath, table)) {
        std::fprintf(stderr, "%s: cannot write\n", tablePath.c_str());
        return 1;
    }
    return allSolved ? 0 : 1;
}
