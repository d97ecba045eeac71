#pragma once
// Paints the fixed part of the language choice screen under its menu.

class CGame;
class CGraphic;

class CMenuLanguage {
public:
    CMenuLanguage();
    ~CMenuLanguage();
    void doLoop(CGame* game, CGraphic* graphic);
};
