#pragma once
// The one cheese block in motion after a push: it slides one cell, then is
// written back into the board or, wholly over water, sinks and dries it.
#include "GameTypes.h"
#include "CMoveBlockDrag.h"

class CGraphic;
class CPlayfield;

class CMoveBlock {
public:
    CMoveBlock();
    ~CMoveBlock();

    void init();
    void noMove();
    void startMove(int x1, int y1, int x2, int y2, PlayerState dir);
    bool isActive();
    // One logic tick; true in the landing tick over water and while sinking.
    bool moveBlock(CPlayfield* board);
    bool stopBlock(CPlayfield* board);
    void inWater(CPlayfield* board);
    void onGround(CPlayfield* board);
    void sink(CPlayfield* board);
    void moveCheeseholes(CPlayfield* board);

    void drawMoveBlock(CGraphic* g, CPlayfield* board);
    // Draws any block rectangle moved by (dx, dy) pixels at opacity alpha.
    void drawBlock(CGraphic* g, CPlayfield* board, int x1, int y1, int x2, int y2, short dx, short dy,
                   float alpha);
    float waterRec(int& x1, int& y1, int& x2, int& y2);

    // The piece (a CTiles::TileType, 45 to 62) of cell (x, y) in the block
    // rectangle (x1, y1)-(x2, y2), corners included.
    static int pieceOf(int x1, int y1, int x2, int y2, int x, int y);

    CMoveBlockDrag drag;
    int state; // PlayerState numbering: 0 none, 1-4 sliding, 5 sinking
    int x1, y1, x2, y2;
    short offset;
    float alpha;
};
