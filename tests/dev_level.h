#pragma once
// A development level that holding the right arrow key solves: the player
// pushes a block into the pond (it sinks and dries the cell), walks on,
// turns a revolving door by its upper wing and reaches the exit.
inline const char* kPondAndDoorLevel = R"(title Pond and door
start right
map
XXXXXXXXXXXXXXXXXXXX
X..................X
X.@0~..|..E........X
X......+...........X
X..................X
X..~~~.............X
X..~~~.............X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
XXXXXXXXXXXXXXXXXXXX
)";
// Ticks (at one per frame) at which that run passes its milestones.
const int kSinkTick = 20;    // the block is sinking
const int kDoorTick = 88;    // the door is turning
const int kExitTick = 145;   // the player arrives on the exit
const int kSolvedTick = 212; // the spin ends and the dialog opens
