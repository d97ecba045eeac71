#pragma once
// Which levels are solved: 100 slots of "S" or "U", kept in "save.dat".

class CGame;

class CSave {
public:
    static const int SLOTS = 100;

    CSave();
    ~CSave(); // writes "save.dat" when the progress changed

    void initSlots();
    bool isSolved(int n);
    void setSolved(int n, bool solved);
    int howManyKids();    // solved among levels 0 to 19
    int howManyPuzzles(); // solved among levels 20 to 39
    int howManyTotal();
    // Reads "save.dat" from the data folder; true when it held all 100 slots.
    bool loadSavegames(CGame* game);
    void saveGames();

    bool dirty;
    CGame* game;
    char slots[SLOTS];
};
