#pragma once
// Paints the fixed part of the title screen under its menu.

class CGame;
class CGraphic;

class CStartMenu {
public:
    CStartMenu();
    ~CStartMenu();
    void doLoop(CGame* game, CGraphic* graphic);
};
