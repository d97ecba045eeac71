#pragma once
// Paints the fixed part of the clear-progress question screen under its menu.

class CGame;
class CGraphic;

class CClearMenu {
public:
    CClearMenu();
    ~CClearMenu();
    void doLoop(CGame* game, CGraphic* graphic);
};
