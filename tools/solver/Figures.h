#pragma once
// The table of figures kept beside the level sources: per level its name, the
// fewest pushes, the walking steps of that solution and the states explored.
#include <string>
#include <vector>

#include "CLevelData.h"

namespace figures {

struct Row {
    std::string name;
    int pushes;
    int steps;
    long states;
    bool operator==(const Row& o) const { return name == o.name && pushes == o.pushes && steps == o.steps && states == o.states; }
};

// "K-01" to "K-20" for levels 0-19, "P-01" to "P-20" for 20-39.
std::string levelName(int index);

bool readTable(const std::string& path, std::vector<Row>& rows);
bool writeTable(const std::string& path, const std::vector<Row>& rows);

// Every record of a level file, decoded by the game's own level record.
bool loadLevels(const std::string& path, std::vector<CLevelData>& levels);

} // namespace figures
