#pragma once
// The board's map of click targets: for every cell, what a left click on it
// would do. Rebuilt every logic tick while no block is dragged.
//   0 nothing, 1 reachable floor or exit,
//   2-5 a block the player can push left, up, right, down,
//   6-9 a door wing above, right of, below, left of the player it can push.
#include "GameTypes.h"

class CGame;

class CMoveMap {
public:
    CMoveMap();
    ~CMoveMap();

    void clearMoveMap(bool keepMoves);
    void setMove(int x, int y, short code);
    short getMove(int x, int y);
    void setTransparent(int x, int y);
    unsigned char isTransparent(short x, short y);

    // Block code 2-5 to its step and push direction; other codes give (0, 0), 0.
    PlayerState moveDir(short code, int& dx, int& dy);
    // The step of a direction 1-4; other values give (0, 0).
    void moveDir(PlayerState dir, int& dx, int& dy);

    // How many pushes the block piece at (x, y) next to the player can take in
    // dir: the free lines ahead, cut short where the player would enter water.
    short pushHowFar(int x, int y, PlayerState dir, CGame* game);

    void findGoalsStart(CGame* game);
    void findGoalsRecursive(CGame* game, int x, int y);
    void findMoveableBlocks(int x, int y, CGame* game);
    void findMoveableActivate(int x, int y, CGame* game, PlayerState dir);
    void findTransparent(CGame* game, short x, short y);
    void findTransparentBlocks(CGame* game);

    // Both column by column: index x * 15 + y.
    short moveCode[300];
    unsigned char seeThrough[300];
};
