#pragma once
// A change of game state: darken to black, enter the target, brighten again.
#include "CFade.h"
#include "GameTypes.h"

class CGraphic;

class CTransition {
public:
    CTransition();
    ~CTransition();

    // Starts darkening from a transparent cover, also over a running transition.
    void startTrans(GameState s);
    // Once per frame; returns the target in the frame the screen is fully black.
    GameState doTrans(CGraphic* graphic);

    bool active;
    GameState target;
    CFade fade;
};
