// The figures that judge a level: the runs and door turns of the solver's
// solution, the blocks it never pushes, which blocks can move at all, and
// the table that keeps them beside the level sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Figures.h"
#include "LevelSource.h"
#include "Solver.h"
#include "TempFolder.h"

namespace {

// A level from a few rows of source cells; the rest of the board is small wall.
CLevelData levelOf(std::vector<std::string> rows) {
    std::string text = "title Figures\nstart right\nmap\n";
    rows.resize(15);
    for (std::string& r : rows) {
        r.resize(20, '#');
        text += r + "\n";
    }
    levelsrc::Record rec;
    std::string error;
    EXPECT_TRUE(levelsrc::compile(text, "figures.lvl", rec, error)) << error;
    CLevelData level;
    int offset = 0;
    level.load(rec.bytes.data(), offset);
    return level;
}

struct Case {
    const char* what;
    std::vector<std::string> rows;
    int pushes, runs, doors;
    const char* unpushed;
    const char* plan;
};

const Case kCases[] = {
    // Three pushes in a row sink the block: one decision. The 2x1 in the
    // closed room below is never touched.
    {"one run", {"########", "#@0..~E#", "########", "##11####", "########"}, 3, 1, 0, "2,3:2x1", "2,1 1x1 R3"},
    // Two pushes right, then round the corner and one push up into the water.
    {"a turn starts a run", {"####E#####", "####~#####", "#@0..#####", "#....#####"}, 3, 2, 0, "-", "2,2 1x1 R2, 4,2 1x1 U1"},
    // Two blocks pushed the same way one after the other: the second push
    // starts a step further on, so it begins a run of its own.
    {"another block starts a run", {"########", "#@0~1~E#"}, 2, 2, 0, "-", "2,1 1x1 R1, 4,1 1x1 R1"},
    // A wing above its pivot turned aside: a door turn, no run.
    {"door turn", {"########", "#@.|.E##", "###+.###"}, 1, 0, 1, "-", "door 2,1 R"},
};

} // namespace

TEST(SolverFigures, RunsDoorTurnsAndUnpushedBlocks) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const solver::Result r = solver::solve(levelOf(c.rows));
        ASSERT_TRUE(r.solvable);
        EXPECT_EQ(r.pushes, c.pushes);
        EXPECT_EQ(r.runs, c.runs);
        EXPECT_EQ(r.doorTurns, c.doors);
        EXPECT_EQ(figures::blockList(r.unpushed), c.unpushed);
        EXPECT_EQ(solver::planString(r.plan), c.plan);
    }
}

// Runs count the decisions a level needs: the fewest runs over all the
// fewest-push solutions, so a board turned round has the same figures.
TEST(SolverFigures, RunsAreTheFewestOfAnyShortestSolution) {
    // The big cheese is carried right and up into its pool: two runs. A
    // search that keeps the first shortest way it meets may take turns
    // between the two directions and count more.
    const std::vector<std::string> rows = {
        "####################", "################,,,,", "##.............#,,,,", "##.............#####",
        "##.............~~~..", "##.............~~~.E", "##.............#####", "##.............#####",
        "##.....000.....#####", "##.....000.....#,,,,", "#@.............#XXXX", "##.............#YYYY",
        "################,,,,"};
    for (const char* turn : {"", "h", "v", "hv"}) {
        SCOPED_TRACE(turn);
        std::vector<std::string> t = rows;
        t.resize(15, std::string(20, '#'));
        if (std::string(turn).find('h') != std::string::npos)
            for (std::string& r : t) r = std::string(r.rbegin(), r.rend());
        if (std::string(turn).find('v') != std::string::npos) t = std::vector<std::string>(t.rbegin(), t.rend());
        const solver::Result r = solver::solve(levelOf(t));
        ASSERT_TRUE(r.solvable);
        EXPECT_EQ(r.pushes, 12);
        EXPECT_EQ(r.runs, 2);
    }
}

// Blocks that can never move, though the player stands beside them, are walls
// in disguise; a block shut away from the player cannot move either.
TEST(SolverFigures, ExplorationTellsWhichBlocksCanMove) {
    const CLevelData level = levelOf({"##########", "#1@0..~E##", "##2#######", "##2#######", "##.#######",
                                      "##33######"});
    const std::vector<solver::BlockAt> blocks = solver::blocksOf(level);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0], (solver::BlockAt{1, 1, 1, 1}));
    EXPECT_EQ(blocks[1], (solver::BlockAt{3, 1, 1, 1}));
    EXPECT_EQ(blocks[2], (solver::BlockAt{2, 2, 1, 2}));
    EXPECT_EQ(blocks[3], (solver::BlockAt{2, 5, 2, 1}));
    const solver::Reach reach = solver::explore(level);
    EXPECT_TRUE(reach.complete);
    EXPECT_EQ(reach.canMove, (std::vector<bool>{false, true, true, false}));

    // A limit too small to see every state leaves the answer open.
    const solver::Reach cut = solver::explore(level, 1);
    EXPECT_FALSE(cut.complete);
}

TEST(SolverFigures, TableKeepsEveryFigure) {
    TempFolder dir("tandrel_figures");
    const std::vector<figures::Row> rows = {
        {"K-01", 0, 0, 0, 29, 1, "-"},
        {"P-20", 63, 21, 4, 97, 65602, "4,3:2x1 7,3:1x1"},
    };
    ASSERT_TRUE(figures::writeTable(dir.file("figures.txt"), rows));
    std::vector<figures::Row> back;
    ASSERT_TRUE(figures::readTable(dir.file("figures.txt"), back));
    EXPECT_EQ(back, rows);

    // A row that lacks a figure is refused, not read as zero.
    dir.write("short.txt", "K-01 0 0 0 29 1\n");
    EXPECT_FALSE(figures::readTable(dir.file("short.txt"), back));
}
