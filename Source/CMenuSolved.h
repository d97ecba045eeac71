#pragma once
// The dialog over the play screen when a level is finished.
#include <string>

class CGame;

class CMenuSolved {
public:
    CMenuSolved();
    ~CMenuSolved();

    // Picks message and buttons from the progress before this level, marks
    // the level solved and opens the dialog.
    void openMenuSolved(CGame* game);
    void draw(CGame* game);
    void drawAllSolved(CGame* game);

    bool backToTitle;
    bool nextLevel;
    bool backToGrid;
    bool backToGroups;
    std::string messageKey;
};
