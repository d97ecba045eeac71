// Every shipped level is proven by the solver, its figures (pushes, runs,
// door turns, steps, states, unpushed blocks) match the table kept beside the
// level sources, and its solution, played as arrow keys
// through the real game loop, takes the mouse from the start to the exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "CGame.h"
#include "Figures.h"
#include "GameHarness.h"
#include "KInput.h"
#include "KMiscTools.h"
#include "KTest.h"
#include "Solver.h"

namespace {

const std::string kLevels = std::string(TANDREL_DATA_DIR) + "/levels.dat";
const std::string kTable = std::string(TANDREL_SOURCE_DIR) + "/assets/levels/figures.txt";

std::vector<CLevelData>& shippedLevels() {
    static std::vector<CLevelData> levels;
    static bool loaded = figures::loadLevels(kLevels, levels);
    (void)loaded;
    return levels;
}

// The game, started headless in a folder of its own with the shipped levels.
class Game {
public:
    Game() : h(false) {
        h.copyIn(kLevels, "levels.dat");
        h.writeFile("config.ini", "[OPTIONS]\nLanguage=1\n");
        ok_ = h.start();
    }
    ~Game() {
        h.quit();
        ktest::resetEngine();
    }
    bool ok() const { return ok_; }
    CGame& game() { return *h.game; }

    void frame() { h.game->loopApp(); }
    // True when nothing on the board moves and the mouse waits for a key.
    bool idle() {
        CPlayfield& pf = h.game->playfield;
        return h.game->playLoop.player.getState() == PS_IDLE && !pf.moveBlock.isActive() && !pf.moveDoor.isActive();
    }

private:
    GameHarness h;
    bool ok_ = false;
};

int engineKey(int dir) {
    switch (dir) {
    case PS_UP: return K_VK_UP;
    case PS_DOWN: return K_VK_DOWN;
    case PS_LEFT: return K_VK_LEFT;
    default: return K_VK_RIGHT;
    }
}

class Solution : public ::testing::TestWithParam<int> {};

} // namespace

TEST(LevelsShipped, FortyLevelsAndATableRowForEach) {
    ASSERT_EQ(shippedLevels().size(), 40u);
    std::vector<figures::Row> table;
    ASSERT_TRUE(figures::readTable(kTable, table)) << kTable;
    ASSERT_EQ(table.size(), 40u);
    for (int i = 0; i < 40; i++) EXPECT_EQ(table[size_t(i)].name, figures::levelName(i));
}

// The level sources in the order of the set file, as text.
std::vector<std::string> levelSources() {
    const std::string dir = std::string(TANDREL_SOURCE_DIR) + "/assets/levels/";
    std::vector<std::string> out;
    std::ifstream set(dir + "set.txt");
    std::string line;
    while (std::getline(set, line)) {
        if (line.empty() || line[0] == ';') continue;
        std::ifstream f(dir + line);
        out.push_back(std::string(std::istreambuf_iterator<char>(f), {}));
    }
    return out;
}

// The text after "; idea:" in a level source, or "".
std::string ideaOf(const std::string& source) {
    const std::string tag = "; idea:";
    size_t p = source.find(tag);
    if (p == std::string::npos) return "";
    p += tag.size();
    return source.substr(p, source.find('\n', p) - p);
}

// The rules the levels are designed to: difficulty by states explored rises
// through each group, the last puzzles are long through many decisions, and
// every block either takes part in the solution or is a decoy the level's
// idea names.
TEST(LevelsShipped, TheTableKeepsTheDesignRules) {
    std::vector<figures::Row> t;
    ASSERT_TRUE(figures::readTable(kTable, t)) << kTable;
    ASSERT_EQ(t.size(), 40u);
    const std::vector<std::string> sources = levelSources();
    ASSERT_EQ(sources.size(), 40u);
    // From K-14 on in the kids group, from P-02 on in the puzzle group.
    for (int n = 13; n < 40; n++) {
        if (n == 20) n = 21;
        EXPECT_GE(3 * t[size_t(n)].states, t[size_t(n - 1)].states)
            << t[size_t(n)].name << " needs fewer than a third of the states of " << t[size_t(n - 1)].name;
    }
    for (int n = 35; n < 40; n++) {
        EXPECT_GE(t[size_t(n)].states, 40000) << t[size_t(n)].name;
        EXPECT_GE(t[size_t(n)].runs, 20) << t[size_t(n)].name;
    }
    EXPECT_GE(t[39].pushes, 60);
    // Doors in at least six puzzles, three of them in the second half.
    int doorPuzzles = 0, lateDoorPuzzles = 0;
    for (int n = 20; n < 40; n++) {
        if (t[size_t(n)].doors == 0) continue;
        doorPuzzles++;
        if (n >= 30) lateDoorPuzzles++;
    }
    EXPECT_GE(doorPuzzles, 6);
    EXPECT_GE(lateDoorPuzzles, 3);
    std::vector<std::string> ideas;
    for (int n = 0; n < 40; n++) {
        const std::string idea = ideaOf(sources[size_t(n)]);
        EXPECT_FALSE(idea.empty()) << t[size_t(n)].name << " has no idea line";
        if (t[size_t(n)].unpushed != "-") {
            EXPECT_NE(idea.find("decoy"), std::string::npos)
                << t[size_t(n)].name << " leaves " << t[size_t(n)].unpushed << " unpushed, and its idea names no decoy";
        }
        for (size_t k = 0; k < ideas.size(); k++)
            EXPECT_NE(idea, ideas[k]) << t[size_t(n)].name << " has the idea of " << t[k].name;
        ideas.push_back(idea);
    }
}

// A block that can never move is a wall and must be drawn as one.
TEST(LevelsShipped, EveryBlockCanMove) {
    ASSERT_EQ(shippedLevels().size(), 40u);
    for (int n = 0; n < 40; n++) {
        const CLevelData& level = shippedLevels()[size_t(n)];
        const std::vector<solver::BlockAt> blocks = solver::blocksOf(level);
        const solver::Reach reach = solver::explore(level);
        for (size_t k = 0; k < blocks.size(); k++)
            EXPECT_TRUE(reach.canMove[k]) << figures::levelName(n) << ": the block at " << blocks[k].x << ","
                                          << blocks[k].y << (reach.complete ? " never moves" : " was not seen moving");
    }
}

TEST_P(Solution, SolverProvesItAndTheGamePlaysItToTheExit) {
    const int n = GetParam();
    ASSERT_LT(size_t(n), shippedLevels().size());
    const CLevelData& level = shippedLevels()[size_t(n)];
    const std::string name = figures::levelName(n);

    solver::Result r = solver::solve(level);
    ASSERT_TRUE(r.solvable) << name << " is not solvable";
    // Only the very first level may be walked without a push.
    if (n > 0) {
        EXPECT_GT(r.pushes, 0) << name;
    }

    std::vector<figures::Row> table;
    ASSERT_TRUE(figures::readTable(kTable, table)) << kTable;
    const figures::Row found = figures::rowOf(name, r);
    ASSERT_LT(size_t(n), table.size());
    EXPECT_EQ(table[size_t(n)], found)
        << name << " now needs pushes " << found.pushes << ", runs " << found.runs << ", door turns " << found.doors
        << ", steps " << found.steps << ", states " << found.states << ", leaves unpushed " << found.unpushed
        << "; if the change is meant, rewrite the table with tandrel_solve levels.dat --table";

    // Play the keys through the game loop from the level's start.
    Game g;
    ASSERT_TRUE(g.ok());
    CGame& game = g.game();
    game.kidsLevels = n < 20;
    game.allLevels.setCurrentLv(n);
    game.goState(GS_PLAY);
    ASSERT_EQ(game.allLevels.currentLvNr(), n);
    g.frame();
    const CPlayer& player = game.playLoop.player;
    ASSERT_EQ(player.x, level.startX);
    ASSERT_EQ(player.y, level.startY);

    const std::string keys = solver::keyString(r.keys);
    for (size_t k = 0; k < r.keys.size(); k++) {
        for (int wait = 0; wait < 200 && !g.idle(); wait++) g.frame();
        ASSERT_TRUE(g.idle()) << name << ": still moving before key " << k << " of " << keys;
        ASSERT_EQ(game.menu.menuState, MS_CLOSED) << name << ": a menu opened before key " << k << " of " << keys;
        const short x = player.x, y = player.y;
        ktest::setKey(engineKey(r.keys[k]), true);
        g.frame();
        ktest::setKey(engineKey(r.keys[k]), false);
        ASSERT_NE(game.playLoop.player.getState(), PS_IDLE)
            << name << ": key " << k << " (" << keys[k] << ") from " << x << "," << y << " did nothing in " << keys;
    }
    // The last step ends on the exit: the mouse spins away and the level is solved.
    for (int wait = 0; wait < 300 && game.menu.menuState != MS_SOLVED; wait++) g.frame();
    EXPECT_EQ(game.menu.menuState, MS_SOLVED) << name;
    EXPECT_EQ(player.x, level.exitX - 1) << name;
    EXPECT_EQ(player.y, level.exitY - 1) << name;
    EXPECT_TRUE(game.save.isSolved(n)) << name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, Solution, ::testing::Range(0, 40),
                         [](const ::testing::TestParamInfo<int>& info) -> std::string {
                             std::string s = figures::levelName(info.param);
                             s.erase(s.find('-'), 1);
                             return s;
                         });
