// tandrel_solve: proves the levels of a level file and prints, per level, the
// fewest pushes, the walking steps, the states explored and the time taken.
//   tandrel_solve LEVELS.dat [--keys] [--table OUT.txt] [LEVEL...]
// LEVEL is a level number counted from 1; without any, every level is solved.
// --table writes the table of figures that the tests compare against.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CLevelData.h"
#include "Figures.h"
#include "Solver.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tandrel_solve LEVELS.dat [--keys] [--table OUT.txt] [LEVEL...]\n");
        return 2;
    }
    bool keys = false;
    std::string tablePath;
    std::vector<int> only;
    for (int i = 2; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--keys") keys = true;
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
        std::string name = figures::levelName(n);
        if (r.solvable)
            std::printf("%s  pushes %3d  steps %4d  states %8ld  %8.1f ms\n", name.c_str(), r.pushes, r.steps, r.states, ms);
        else
            std::printf("%s  %s after %ld states  %8.1f ms\n", name.c_str(), r.gaveUp ? "GAVE UP" : "UNSOLVABLE", r.states, ms);
        if (keys && r.solvable) std::printf("    %s\n", solver::keyString(r.keys).c_str());
        allSolved = allSolved && r.solvable;
        table.push_back({name, r.solvable ? r.pushes : -1, r.solvable ? r.steps : -1, r.states});
    }
    std::printf("total %.1f ms for %zu levels\n", total, only.size());
    if (!tablePath.empty() && !figures::writeTable(tablePath, table)) {
        std::fprintf(stderr, "%s: cannot write\n", tablePath.c_str());
        return 1;
    }
    return allSolved ? 0 : 1;
}
