#pragma once
// Paints the fixed part of the group choice screen under its menu.

class CGame;
class CGraphic;

class CMainMenuLoop {
public:
    CMainMenuLoop();
    ~CMainMenuLoop();
    void doLoop(CGame* game, CGraphic* graphic);
};
