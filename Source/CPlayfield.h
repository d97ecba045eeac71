#pragma once
// The board being played: a working copy of the current level and the parts
// that move on it. Draws itself in a back and a front layer.
#include "CDoors.h"
#include "CEvilEyes.h"
#include "CLevelData.h"
#include "CMoveBlock.h"
#include "CMoveDoor.h"
#include "CMoveMap.h"
#include "CTiles.h"
#include "GameTypes.h"

class CAllLevels;
class CGame;
class CGraphic;
class CPlayer;

class CPlayfield {
public:
    CPlayfield();
    ~CPlayfield() {}

    void fetchLevel(int n, CAllLevels* store);
    // Free lines ahead of the block holding (x, y) in direction dir.
    short canPushBlock(int x, int y, PlayerState dir);
    // Pushes that block one cell when it can move; records the push for undo.
    bool pushBlock(int x, int y, PlayerState dir, CPlayer* player);

    void drawPlayfieldBack(CGraphic* g);
    void drawPlayfieldFront(CGraphic* g);
    void drawFloor(CGraphic* g, int x, int y);
    void drawFloorTile(CGraphic* g, int x, int y, float alpha);
    void drawWaterTile(CGraphic* g, int x, int y);
    void drawGrass(CGraphic* g, int x, int y);
    void drawFlower(CGraphic* g, int x, int y, CTiles::TileType t);
    void drawHole(CGraphic* g);
    void drawPlayfieldTile(CGraphic* g, int x, int y);
    void drawBlockTile(CGraphic* g, CTiles::TileType piece, int x, int y, short px, short py, float alpha);
    void drawWall(CGraphic* g, int x, int y, CTiles::TileType t);
    void drawWallSmall(CGraphic* g, int x, int y);
    void drawWallBig(CGraphic* g, int x, int y);

    // Sprite of the small-wall sheet for the small wall at (x, y).
    static short smallWallSprite(const CLevelData& level, int x, int y);
    // wallAt of the eleven cells a big wall at (x, y) is joined by:
    // N, W, E, S, NW, NE, SW, SE, and S2, SW2, SE2 two rows below.
    static void bigWallAround(const CLevelData& level, int x, int y, short around[11]);
    // Sprite of the big-wall sheet for a big wall of kind c (wallAt 2 or 3)
    // with those neighbours; -1 for any other c. bigWallMatches counts the
    // rows of the joining table that fit (exactly one for every case).
    static short bigWallSprite(short c, const short around[11]);
    static int bigWallMatches(short c, const short around[11]);

    CGame* game;
    CDoors doors;
    CEvilEyes evilEyes;
    CLevelData level;
    CMoveBlock moveBlock;
    CMoveDoor moveDoor;
    CMoveMap moveMap;
    CTiles tiles;

private:
    CPlayfield(const CPlayfield&) = delete;
    CPlayfield& operator=(const CPlayfield&) = delete;
};
