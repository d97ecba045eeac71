#pragma once
// Breadth-first solver over pushes: finds the fewest pushes (of cheese blocks
// and door wings) that open a way to the exit, and the key presses that play
// that solution.
//
// It works on a compact model of the board's rules (Board below) instead of
// the game objects, for speed; tests/test_solver_model.cpp checks each move of
// the model against the game's own objects on many random boards.
#include <cstdint>
#include <string>
#include <vector>

#include "CLevelData.h"

namespace solver {

// The board padded by one ring of big wall, row-major, so that no move needs
// a bounds check.
constexpr int kW = CLevelData::WIDTH + 2;
constexpr int kH = CLevelData::HEIGHT + 2;
constexpr int kCells = kW * kH;

inline int cellOf(int x, int y) { return (y + 1) * kW + (x + 1); }
inline int cellX(int c) { return c % kW - 1; }
inline int cellY(int c) { return c / kW - 1; }

// PlayerState directions 1 up, 2 down, 3 left, 4 right.
inline int stepOf(int dir) {
    switch (dir) {
    case 1: return -kW;
    case 2: return kW;
    case 3: return -1;
    case 4: return 1;
    }
    return 0;
}

struct Board {
    uint8_t tile[kCells];  // CTiles::TileType values
    uint8_t water[kCells]; // 0 or 1

    static Board fromLevel(const CLevelData& level);
    void toLevel(CLevelData& level) const; // tiles and water only
};

// One push from a cell the player stands on. The result tells where the
// player ends: the cell beside it, or two cells on for a pass through a door.
struct PushResult {
    bool ok = false;
    int playerCell = -1;
};

// The rules of the model, public so that tests can compare them with the game.
bool walkable(const Board& b, int cell); // dry floor (0 or 36)
PushResult push(Board& b, int playerCell, int dir);

// A cheese block of the start board: its top-left cell and its size.
struct BlockAt {
    int x, y, w, h;
    bool operator==(const BlockAt& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// The blocks of a level's start board, in reading order of their top-left cells.
std::vector<BlockAt> blocksOf(const CLevelData& level);

struct Result {
    bool solvable = false;
    bool gaveUp = false;  // the state limit was reached
    int pushes = 0;       // blocks and door wings
    int steps = 0;        // walking steps
    long states = 0;      // distinct states reached
    std::vector<int> keys; // PlayerState directions, in order
    // Judging figures of the solution found, the one of the fewest runs
    // among those of the fewest pushes:
    int runs = 0;      // series of pushes of one block in one direction, each from where the last ended
    int doorTurns = 0; // pushes of door wings
    std::vector<BlockAt> unpushed; // blocks of the start board the solution never pushes
    std::vector<int> pushesOf;     // per block of blocksOf(), how often the solution pushes it
    // The solution as its runs and door turns, in order, for reading it.
    struct Run {
        bool door;     // a door wing pushed from the cell at block.x, block.y
        BlockAt block; // the block as the run began (top-left cell and size)
        int dir;       // PlayerState direction
        int count;     // pushes in the run
    };
    std::vector<Run> plan;
};

Result solve(const CLevelData& level, long maxStates = 20000000);

// Every state reachable from the start, exit or not, up to a limit: which
// blocks of blocksOf() can be moved at all. A block that never can is a wall.
struct Reach {
    bool complete = false; // false when the limit stopped the exploration
    long states = 0;
    std::vector<bool> canMove;
};

Reach explore(const CLevelData& level, long maxStates = 5000000);

// "LLUR..." for the keys of a solution.
std::string keyString(const std::vector<int>& keys);
// "12,4 1x1 L3, door 9,4 R, ..." for the plan of a solution.
std::string planString(const std::vector<Result::Run>& plan);

} // namespace solver
