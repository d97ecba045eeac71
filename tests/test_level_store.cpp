/*
 * Checks how a level file is loaded into CAllLevels, how the current index moves, and how the
 * store works with the solved flags of a CSave. The loading and index tests write a real file into
 * a temporary folder and read it back. The progress tests build a store of blank levels in memory
 * instead, since only the level count and the flags matter to them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CAllLevels.h"
#include "CSave.h"
#include "KTest.h"
#include "TempFolder.h"

namespace {

// Members are built in the order they are declared, so folder must stay above dir, which refers to
// its path.
class LevelStore : public ::testing::Test {
protected:
    void SetUp() override { ktest::resetEngine(); }
    std::string path() const { return dir + "/levels.dat"; }
    // A level file of `size` bytes whose count byte is `count`; record k
    // starts the player at column k mod 20 so that records can be told apart.
    void writeFile(int count, size_t size)
    {
        std::vector<unsigned char> bytes(size, 0);
        if (size > 0)
            bytes[0] = (unsigned char)count;
        // The byte is one-based, hence the + 1. A record cut off by the size still gets its start
        // byte, so a loader that accepted partial records would be noticed by the count.
        for (size_t k = 0; 1 + 906 * k < size; k++)
            bytes[1 + 906 * k] = (unsigned char)(k % 20 + 1);
        FILE* f = std::fopen(path().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (size > 0)
            std::fwrite(bytes.data(), 1, size, f);
        std::fclose(f);
    }
    DataFolder folder{"tandrel_levels"};
    const std::string& dir = folder.path;
};

} // namespace

TEST_F(LevelStore, LoadsWholeRecordsUpToTheCount)
{
    struct Case {
        int count;
        size_t size;
        int levels;
    };
    // The result is the smaller of the count byte and the whole records present: (20000 - 1) / 906
    // gives 22. An empty file still loads successfully, with no levels.
    const Case cases[] = {
        {40, 1 + 40 * 906, 40}, // the full file
        {40, 20000, 22},        // cut short: only whole records
        {5, 1, 0},              // the count byte alone
        {0, 0, 0},              // an empty file
        {0, 1 + 3 * 906, 0},    // count 0
        {2, 1 + 3 * 906, 2},    // bytes past the count are ignored
        {255, 1 + 906, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "count " << c.count << ", " << c.size << " bytes");
        writeFile(c.count, c.size);
        CAllLevels store;
        EXPECT_TRUE(store.loadAllLevels(path().c_str()));
        // Must be an ASSERT: with too few levels, getLevel below would return null and be
        // dereferenced.
        ASSERT_EQ(store.nr_of_lvs(), c.levels);
        for (int k = 0; k < c.levels; k++)
            EXPECT_EQ(store.getLevel(k)->startX, k % 20);
    }
}

TEST_F(LevelStore, MissingFileFailsAndEmptiesTheStore)
{
    writeFile(3, 1 + 3 * 906);
    CAllLevels store;
    ASSERT_TRUE(store.loadAllLevels(path().c_str()));
    store.setCurrentLv(2);
    std::remove(path().c_str());
    EXPECT_FALSE(store.loadAllLevels(path().c_str()));
    EXPECT_EQ(store.nr_of_lvs(), 0);
    EXPECT_EQ(store.getLevel(0), nullptr);
    EXPECT_EQ(store.currentLvNr(), 2); // loading never moves the index
    EXPECT_FALSE(store.loadAllLevels(nullptr));
}

TEST_F(LevelStore, IndexStaysInsideTheStore)
{
    writeFile(40, 1 + 40 * 906);
    CAllLevels store;
    ASSERT_TRUE(store.loadAllLevels(path().c_str()));
    EXPECT_EQ(store.currentLvNr(), 0);
    EXPECT_FALSE(store.prevLv());
    EXPECT_EQ(store.currentLvNr(), 0);
    for (int bad : {40, -1, 1000}) {
        store.setCurrentLv(bad);
        EXPECT_EQ(store.currentLvNr(), 0);
        EXPECT_EQ(store.getLevel(bad), nullptr);
    }
    store.setCurrentLv(39);
    EXPECT_EQ(store.currentLvNr(), 39);
    EXPECT_FALSE(store.nextLv());
    EXPECT_EQ(store.currentLvNr(), 39);
    EXPECT_TRUE(store.prevLv());
    EXPECT_EQ(store.currentLvNr(), 38);
    EXPECT_TRUE(store.nextLv());
    EXPECT_EQ(store.currentLvNr(), 39);
    // The pointer refers to the store's own element, not to a copy.
    EXPECT_EQ(store.getLevel(39), &store.levels[39]);

    CAllLevels empty;
    EXPECT_FALSE(empty.nextLv());
    EXPECT_FALSE(empty.prevLv());
    empty.setCurrentLv(0);
    EXPECT_EQ(empty.currentLvNr(), 0);
}

namespace {

// A store of `count` blank levels and progress with the given levels unsolved.
struct Progress {
    // Every slot is first marked solved, so the listed levels are the only ones a search can find.
    // The levels must exist before setCurrentLv, which ignores an index outside the store.
    CAllLevels store;
    CSave save;
    Progress(int count, std::vector<int> unsolved, int current)
    {
        store.levels.resize(count);
        for (int i = 0; i < CSave::SLOTS; i++)
            save.setSolved(i, true);
        for (int i : unsolved)
            save.setSolved(i, false);
        store.setCurrentLv(current);
    }
    // Runs before the members are destroyed, so save is already marked unchanged when its own
    // destruction begins.
    ~Progress() { save.dirty = false; }
};

} // namespace

TEST_F(LevelStore, NextUnsolvedSearchesTheCurrentGroupOnly)
{
    struct Case {
        const char* name;
        int count;
        std::vector<int> unsolved;
        int current;
        bool found;
        int result;
    };
    // The groups are 0 to 19 and 20 to 39, and a failed search leaves the index alone. In the case
    // with 25 levels, the search from 24 passes over the absent 26 and 27, wraps to 20 and stops
    // at 22.
    const Case cases[] = {
        {"the next one after the current", 40, {2, 7}, 5, true, 7},
        {"wraps past 19 to 0", 40, {2}, 5, true, 2},
        {"the current one is tried last", 40, {5}, 5, true, 5},
        {"all solved", 40, {}, 5, false, 5},
        {"the other group does not count", 40, {30}, 5, false, 5},
        {"puzzles never look at kids levels", 40, {3}, 25, false, 25},
        {"puzzles wrap past 39 to 20", 40, {21}, 25, true, 21},
        {"the last level wraps to its group's first", 40, {20, 22}, 39, true, 20},
        {"levels the store lacks are skipped", 25, {26, 27, 22}, 24, true, 22},
        {"more than 40 levels: a current level past 39 ends", 45, {41}, 42, false, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress p(c.count, c.unsolved, c.current);
        EXPECT_EQ(p.store.goToNextUnsolved(&p.save), c.found);
        EXPECT_EQ(p.store.currentLvNr(), c.result);
    }
    // Level 1 is unsolved here, so the failure comes from the null progress alone.
    Progress p(40, {1}, 0);
    EXPECT_FALSE(p.store.goToNextUnsolved(nullptr));
}

TEST_F(LevelStore, ClearLevelsClearsHalfTheStore)
{
    struct Case {
        int count;
        bool kids;
        int first, last; // slots cleared
    };
    // Half the count is rounded down: with 39 levels it is 19, so kids clears 0 to 18 and puzzles
    // clears 19 to 37, leaving slot 38 as it was.
    const Case cases[] = {
        {40, true, 0, 19}, {40, false, 20, 39}, {41, false, 20, 39}, {39, false, 19, 37}, {39, true, 0, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << " levels, kids " << c.kids);
        Progress p(c.count, {}, 3);
        p.store.clearLevels(&p.save, c.kids);
        // Looks at every slot, so clearing too much fails as well as clearing too little.
        for (int i = 0; i < CSave::SLOTS; i++)
            EXPECT_EQ(p.save.isSolved(i), i < c.first || i > c.last) << "slot " << i;
        EXPECT_EQ(p.store.currentLvNr(), 3);
    }
}
