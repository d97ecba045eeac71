#pragma once
// The mouse that the player steers: its cell, its queue of moves, walking,
// pushing blocks and door wings, click-to-walk, undo and the exit spin.
#include "GameTypes.h"
#include "CMoveList.h"
#include "CPathfinding.h"
#include "CTail.h"
#include "CTiles.h"

class CUndo;
class CInput;
class CPlayfield;
class CGraphic;

class CPlayer {
public:
    CPlayer();
    ~CPlayer();

    void init(bool clear);
    void setPlayerPos(short px, short py, short dir);
    PlayerState getState();
    int getMovespeed();
    void setMovespeed(int speed);
    void goNextMove();

    // One logic tick. sinking: a block is sinking (or just landed over water)
    // this tick; busy: a block or door was in motion when the tick began.
    void movePlayer(CInput* input, CPlayfield* board, bool sinking, bool busy);
    void mouseWaits(CInput* input, CPlayfield* board, PlayerState st);
    bool tryWalk(PlayerState dir, CPlayfield* board);
    // 0 refused, 1 the door turns and the player steps into the wing's cell,
    // 2 the door turns and the player passes two cells. In test mode nothing
    // is recorded, turned or heard.
    short tryPushDoor(CPlayfield* board, short wx, short wy, CTiles::TileType wing,
                      PlayerState dir, bool test);
    void moveMouse(CPlayfield* board, bool busy);
    void foundExit();
    void moveExit(CPlayfield* board);
    bool goToField(CPlayfield* board, short tx, short ty);
    void goThruDoor(short code);
    void undoMove(CPlayfield* board);
    void drawPlayer(CGraphic* gfx);
    void drawPlayerGoExit(CGraphic* gfx);

    CUndo* undo;
    short x, y;
    CMoveList moveList;
    CPathfinding pathfinding;
    CTail tail;
    float exitAngle;
    PlayerState facing;
    int movespeed; // logic ticks per frame of the play screen
    short offsetX, offsetY;
    float exitZoom;
};
