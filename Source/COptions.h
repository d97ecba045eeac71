#pragma once
// Paints the fixed part of the options screen under its menu.

class CGame;
class CGraphic;

class COptions {
public:
    COptions();
    ~COptions();
    void doLoop(CGame* game, CGraphic* graphic);
};
