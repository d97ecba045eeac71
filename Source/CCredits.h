#pragma once
// Paints the fixed part of the credits screen under its menu.

class CGame;
class CGraphic;

class CCredits {
public:
    CCredits();
    ~CCredits();
    void doLoop(CGame* game, CGraphic* graphic);
};
