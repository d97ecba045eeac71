#pragma once
// The game's key set and mouse clicks over the engine's input state.
#include "GameTypes.h"

class CInput {
public:
    CInput();
    ~CInput();

    // Whether the key is held now; false for values above 14.
    bool isPressed(InputKey k);
    // The held state, or with newOnly only a press that is new since the
    // previous query of the same key.
    bool keyPressed(InputKey k, bool newOnly);
    // A new press of the left or right button since the previous query.
    bool mouseClick();
    bool mouseRightClick();
    void showPointer(bool show);
    bool mouseInsideScreen();

    bool pointerShown;
    bool keyWasDown[16];
    bool leftWasDown;
    bool rightWasDown;
};
