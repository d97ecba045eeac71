#pragma once
// Undo of pushes: a ring of 50 board snapshots, one per run of pushes in one
// direction, plus the undo button of the play screen.
#include "CLevelData.h"

class CGame;
class CGraphic;
class CSound;
class CText;

class CUndo {
public:
    enum Action {
        NO_ACTION = 0,
        WALK_LEFT = 1,
        WALK_RIGHT = 2,
        WALK_UP = 3,
        WALK_DOWN = 4,
        PUSH_LEFT = 5,
        PUSH_RIGHT = 6,
        PUSH_UP = 7,
        PUSH_DOWN = 8,
    };
    static const int MAX_STEPS = 50;

    CUndo();
    ~CUndo();

    void clear();
    // Reports a move before it is made: the board as it is and the player's cell.
    void setLastAction(Action action, CLevelData* board, int x, int y);
    // Restores the newest snapshot (true), or restarts the level when nothing
    // is stored but the player has moved (false).
    bool undoLast(CLevelData* board, CGame* game);
    bool mouseUndo(short mx, short my, CSound* sound);
    void drawUndos(CText* text, CGraphic* g);
    void drawUndos(CText* text);
    bool getHoverState();

    bool playerMoved;
    short buttonX, buttonY;
    CLevelData snapshots[MAX_STEPS];
    int steps;
    int index;
    bool hover;
    Action lastAction;
};
