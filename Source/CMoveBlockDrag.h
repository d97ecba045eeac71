#pragma once
// Pushing a block several cells with the mouse: a click picks the block up,
// the pointer's movement along the push direction chooses how far, the next
// click queues that many one-cell pushes for the player.
#include "GameTypes.h"

class CGame;

class CMoveBlockDrag {
public:
    CMoveBlockDrag();
    ~CMoveBlockDrag();

    void init();
    void cancelDrag();
    bool isActive();
    PlayerState getDragDir();
    void startDrag(short mx, short my, short code);
    void dragPiece(short mx, short my, bool click);
    void stopDrag();
    void getDragPos(short& x, short& y);
    void drawDrag();
    void drawDragBlock();
    void centerMouse();
    bool outsideScreen(short x, short y);
    // The pixel offset of the block's chosen place: `steps` cells in `dir`.
    void chosenOffset(short& dx, short& dy);

    CGame* game;
    bool active;
    PlayerState dir;
    short lastX, lastY;
    short centerX, centerY;
    short restoreX, restoreY;
    short rangeMin, rangeMax;
    short dragPos;
    short steps;
    short maxSteps;
    int outlineX1, outlineX2, outlineY1, outlineY2;
    int blockX1, blockX2, blockY1, blockY2;
};
