#pragma once
// The table of figures kept beside the level sources: per level its name, the
// fewest pushes, the runs and door turns of that solution, its walking steps,
// the states explored and the blocks the solution never pushes.
#include <string>
#include <vector>

#include "CLevelData.h"
#include "Solver.h"

namespace figures {

struct Row {
    std::string name;
    int pushes = 0;
    int runs = 0;
    int doors = 0;
    int steps = 0;
    long states = 0;
    std::string unpushed = "-"; // "x,y:WxH" of each never-pushed block, or "-"
    bool operator==(const Row& o) const {
        return name == o.name && pushes == o.pushes && runs == o.runs && doors == o.doors && steps == o.steps &&
               states == o.states && unpushed == o.unpushed;
    }
};

// The row of a solver result; a level that is not solvable gets -1 figures.
Row rowOf(const std::string& name, const solver::Result& r);
// "4,3:2x1 7,3:1x1", or "-" for none.
std::string blockList(const std::vector<solver::BlockAt>& blocks);

// "K-01" to "K-20" for levels 0-19, "P-01" to "P-20" for 20-39.
std::string levelName(int index);

bool readTable(const std::string& path, std::vector<Row>& rows);
bool writeTable(const std::string& path, const std::vector<Row>& rows);

// Every record of a level file, decoded by the game's own level record.
bool loadLevels(const std::string& path, std::vector<CLevelData>& levels);

} // namespace figures
