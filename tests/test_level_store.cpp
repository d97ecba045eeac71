#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CAllLevels.h"

namespace {

class LevelStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/tandrel_levels_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override
    {
        std::remove(path().c_str());
        std::remove(dir.c_str());
    }
    std::string path() const { return dir + "/levels.dat"; }
    // A level file of `size` bytes whose count byte is `count`; record k
    // starts the player at column k mod 20 so that records can be told apart.
    void writeFile(int count, size_t size)
    {
        std::vector<unsigned char> bytes(size, 0);
        if (size > 0)
            bytes[0] = (unsigned char)count;
        for (size_t k = 0; 1 + 906 * k < size; k++)
            bytes[1 + 906 * k] = (unsigned char)(k % 20 + 1);
        FILE* f = std::fopen(path().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (size > 0)
            std::fwrite(bytes.data(), 1, size, f);
        std::fclose(f);
    }
    std::string dir;
};

} // namespace

TEST_F(LevelStore, LoadsWholeRecordsUpToTheCount)
{
    struct Case {
        int count;
        size_t size;
        int levels;
    };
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
    EXPECT_EQ(store.getLevel(39), &store.levels[39]);

    CAllLevels empty;
    EXPECT_FALSE(empty.nextLv());
    EXPECT_FALSE(empty.prevLv());
    empty.setCurrentLv(0);
    EXPECT_EQ(empty.currentLvNr(), 0);
}
