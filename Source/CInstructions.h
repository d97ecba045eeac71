#pragma once
// Paints the fixed part of the instructions screen under its menu.

class CGame;
class CGraphic;

class CInstructions {
public:
    CInstructions();
    ~CInstructions();
    void doLoop(CGame* game, CGraphic* graphic);
};
