#pragma once
// Every level of the level file, pristine, plus the current level's index.
#include <string>
#include <vector>

#include "CLevelData.h"

class CSave;

class CAllLevels {
public:
    CAllLevels();
    ~CAllLevels();

    bool loadAllLevels(const char* path);
    int nr_of_lvs() const;
    int currentLvNr() const;
    void setCurrentLv(int n);
    bool nextLv();
    bool prevLv();
    CLevelData* getLevel(int n);
    // Makes the next unsolved level of the current group current.
    bool goToNextUnsolved(CSave* save);
    // Marks one group (kids or puzzles) unsolved again.
    void clearLevels(CSave* save, bool kids);

    int current;
    std::vector<CLevelData> levels;
    // Why the last loadAllLevels failed; "" after a success.
    std::string loadError;
};
