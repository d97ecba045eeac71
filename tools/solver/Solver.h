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

struct Result {
    bool solvable = false;
    bool gaveUp = false;  // the state limit was reached
    int pushes = 0;       // blocks and door wings
    int steps = 0;        // walking steps
    long states = 0;      // distinct states reached
    std::vector<int> keys; // PlayerState directions, in order
};

Result solve(const CLevelData& level, long maxStates = 20000000);

// "LLUR..." for the keys of a solution.
std::string keyString(const std::vector<int>& keys);

} // namespace solver
