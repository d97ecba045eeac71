#pragma once
// Paints the fixed part of the level grid screen under its menu.

class CGame;
class CGraphic;

class CLevelMenu {
public:
    CLevelMenu();
    ~CLevelMenu();
    void doLoop(CGame* game, CGraphic* graphic);
};
