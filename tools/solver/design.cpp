// tandrel_design: a level designer's helper. Takes a level source whose
// layout is drawn (walls, water, doors, exit, start) and places cheese blocks
// of the given shapes at random, then improves the placement by moving one
// block at a time, keeping placements that need more pushes (ties broken by
// states explored); with --runs, placements that need more runs (decisions)
// first. Prints the best level found as source text.
//   tandrel_design [--runs] LAYOUT.lvl SHAPES ITERATIONS MAXSTATES [SEED]
// SHAPES lists block sizes, e.g. "1x1,1x1,2x1,2x2" (columns x rows).
// Blocks already in the layout stay where they are.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "CLevelData.h"
#include "LevelSource.h"
#include "Solver.h"

using namespace levelsrc;

namespace {

struct Shape { int w, h; };
struct Placed { int x, y; };

bool freeCell(const Record& r, int x, int y) {
    return x >= 0 && x < kWidth && y >= 0 && y < kHeight && r.code(x, y) == 0 && !(x == r.startX() && y == r.startY());
}

uint8_t pieceCode(int x, int y, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return 9;
    if (y1 == y2) return x == x1 ? 10 : x == x2 ? 12 : 11;
    if (x1 == x2) return y == y1 ? 13 : y == y2 ? 15 : 14;
    int col = x == x1 ? 0 : x == x2 ? 2 : 1;
    int row = y == y1 ? 0 : y == y2 ? 2 : 1;
    return uint8_t(16 + 3 * row + col);
}

// Places the blocks into a copy of the layout; false when they overlap or do
// not stand on free floor.
bool build(const Record& layout, const std::vector<Shape>& shapes, const std::vector<Placed>& at, Record& out) {
    out = layout;
    for (size_t i = 0; i < shapes.size(); i++) {
        for (int y = at[i].y; y < at[i].y + shapes[i].h; y++)
            for (int x = at[i].x; x < at[i].x + shapes[i].w; x++)
                if (!freeCell(out, x, y)) return false;
        for (int y = at[i].y; y < at[i].y + shapes[i].h; y++)
            for (int x = at[i].x; x < at[i].x + shapes[i].w; x++) {
                out.code(x, y) = pieceCode(x, y, at[i].x, at[i].y, at[i].x + shapes[i].w - 1, at[i].y + shapes[i].h - 1);
                out.holes(x, y) = uint8_t(defaultHoles(x, y));
            }
    }
    return true;
}

solver::Result evaluate(const Record& r, long maxStates) {
    CLevelData level;
    int offset = 0;
    level.load(r.bytes.data(), offset);
    return solver::solve(level, maxStates);
}

} // namespace

int main(int argc, char** argv) {
    const bool byRuns = argc > 1 && std::string(argv[1]) == "--runs";
    if (byRuns) {
        argc--;
        argv++;
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: tandrel_design [--runs] LAYOUT.lvl SHAPES ITERATIONS MAXSTATES [SEED]\n");
        return 2;
    }
    std::string text, error;
    Record layout;
    if (!readFile(argv[1], text) || !compile(text, argv[1], layout, error)) {
        std::fprintf(stderr, "%s\n", error.empty() ? "cannot read the layout" : error.c_str());
        return 1;
    }
    std::vector<Shape> shapes;
    std::stringstream ss(argv[2]);
    std::string item;
    while (std::getline(ss, item, ',')) {
        Shape s{1, 1};
        if (std::sscanf(item.c_str(), "%dx%d", &s.w, &s.h) != 2) return 2;
        shapes.push_back(s);
    }
    int iterations = std::atoi(argv[3]);
    long maxStates = std::atol(argv[4]);
    std::mt19937 rng(argc > 5 ? unsigned(std::atoi(argv[5])) : 1u);
    // Where each shape fits on free floor of the layout.
    std::vector<std::vector<Placed>> fits(shapes.size());
    for (size_t i = 0; i < shapes.size(); i++)
        for (int y = 0; y + shapes[i].h <= kHeight; y++)
            for (int x = 0; x + shapes[i].w <= kWidth; x++) {
                bool ok = true;
                for (int yy = y; yy < y + shapes[i].h && ok; yy++)
                    for (int xx = x; xx < x + shapes[i].w && ok; xx++) ok = freeCell(layout, xx, yy);
                if (ok) fits[i].push_back({x, y});
            }
    for (size_t i = 0; i < shapes.size(); i++)
        if (fits[i].empty()) {
            std::fprintf(stderr, "block %zu fits nowhere\n", i);
            return 1;
        }
    auto randomPlace = [&](size_t i) { return fits[i][rng() % fits[i].size()]; };

    std::vector<Placed> best(shapes.size());
    Record bestRec;
    solver::Result bestRes;
    bool have = false;
    for (int it = 0; it < iterations; it++) {
        std::vector<Placed> cand = best;
        if (!have) {
            for (size_t i = 0; i < shapes.size(); i++) cand[i] = randomPlace(i);
        } else {
            size_t i = rng() % shapes.size();
            if (rng() % 3 == 0) cand[i] = randomPlace(i);
            else {
                cand[i].x += int(rng() % 5) - 2;
                cand[i].y += int(rng() % 5) - 2;
            }
        }
        Record rec;
        if (!build(layout, shapes, cand, rec)) continue;
        solver::Result r = evaluate(rec, maxStates);
        if (!r.solvable) continue;
        const auto score = [byRuns](const solver::Result& x) {
            return std::make_tuple(byRuns ? x.runs : 0, x.pushes, x.states);
        };
        const bool better = !have || score(r) > score(bestRes);
        if (better) {
            have = true;
            best = cand;
            bestRec = rec;
            bestRes = r;
            std::fprintf(stderr, "iteration %d: pushes %d runs %d steps %d states %ld\n", it, r.pushes, r.runs, r.steps,
                         r.states);
        }
    }
    if (!have) {
        std::fprintf(stderr, "no solvable placement found\n");
        return 1;
    }
    std::string out;
    if (!decompile(bestRec, "design", out, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("; pushes %d runs %d steps %d states %ld\n%s", bestRes.pushes, bestRes.runs, bestRes.steps, bestRes.states,
                out.c_str());
    return 0;
}
