#pragma once
// The play screen: runs the frame's logic ticks and draws the board, the
// player and everything on top of them.
#include <string>

#include "CPlayer.h"

class CGame;
class CPlayfield;
class CGraphic;

class CPlayLoop {
public:
    CPlayLoop();
    ~CPlayLoop();

    void doLoop(CGame* game, CPlayfield* board, CGraphic* gfx);
    // The player can take a new target: nothing queued and no block in motion.
    bool cursorEnabled(CGame* game);
    // "K-01".."K-20" for the kids group, "P-01".."P-20" for the puzzles.
    void drawLevelName(CGame* game, CGraphic* gfx);
    static std::string levelLabel(int levelNr, bool kids);

    CPlayer player;
};
