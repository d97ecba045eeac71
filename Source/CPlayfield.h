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
