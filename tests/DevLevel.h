#pragma once
// The pond-and-door development level (tests/levels/pond_and_door.lvl): holding
// the right arrow key solves it. The player pushes a block into the pond (it
// sinks and dries the cell), walks on, turns a revolving door by its upper
// wing and reaches the exit.
#include <string>

#include "TempFolder.h"

inline std::string pondAndDoorLevel() {
    return testfs::readFile(std::string(TANDREL_SOURCE_DIR) + "/tests/levels/pond_and_door.lvl");
}

// Ticks (at one per frame) at which that run passes its milestones.
const int kSinkTick = 20;    // the block is sinking
const int kDoorTick = 88;    // the door is turning
const int kExitTick = 145;   // the player arrives on the exit
const int kSolvedTick = 212; // the spin ends and the dialog opens
