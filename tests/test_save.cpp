// Progress: reading and writing "save.dat" and the solved marks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "CSave.h"
#include "TextFixture.h"

namespace {

// Checks how the bytes of save.dat become solved marks and when CSave puts them back on disk. The
// tests set up a DataFolder, let a CSave load and change marks, and mostly look at the file once
// the object's scope has closed, because the write happens in its destruction and hangs on the
// dirty flag. The new contents pass through save.dat.tmp, and the last two tests break that step
// to show that the old file survives.
std::string allU() { return std::string(100, 'U'); }

// Works on its own copy, so calls can be nested to mark several slots; slot must lie inside the
// string.
std::string with(std::string s, int slot, char c) {
    s[slot] = c;
    return s;
}

// One file to load and what must follow; result is false when the file is missing or holds fewer
// than 100 bytes.
struct ReadCase {
    const char* name;
    bool present;
    std::string file;
    bool result, dirty;
    std::set<int> solved;
    std::string afterExit; // the file once the progress object is gone
    bool rewritten;
};

class SaveRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SaveRead, ReadsSlotsAndRewritesOnlyWhenChanged) {
    const ReadCase& c = GetParam();
    DataFolder data;
    if (c.present)
        data.write("save.dat", c.file);
    // Equal bytes can't show whether a write took place, as with slot 57 below, but a file renamed
    // into place has a new inode.
    unsigned long inode = inodeOf(data.file("save.dat"));
    {
        CSave save;
        EXPECT_EQ(save.loadSavegames(nullptr), c.result);
        EXPECT_EQ(save.dirty, c.dirty);
        for (int n = 0; n < CSave::SLOTS; ++n)
            EXPECT_EQ(save.isSolved(n), c.solved.count(n) == 1) << "slot " << n;
        // Whatever the file held, memory keeps only the two letters, so stray bytes can't be
        // written back.
        for (int n = 0; n < CSave::SLOTS; ++n)
            EXPECT_TRUE(save.slots[n] == 'S' || save.slots[n] == 'U');
    }
    EXPECT_EQ(data.read("save.dat"), c.afterExit);
    EXPECT_EQ(inodeOf(data.file("save.dat")) != inode, c.rewritten);
    EXPECT_FALSE(data.exists("save.dat.tmp"));
}

std::string thirtyEndingInS() {
    std::string s(30, 'U');
    s[29] = 'S';
    return s;
}

// Bytes past slot 99 are ignored: 20 extra S solve nothing and stay while nothing is written, but
// a rewrite cuts the file to 100. In the last case the explicit length 5 keeps the zero byte
// inside the string, which puts S at slot 4; the small s at slot 0 doesn't count.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRead,
    ::testing::Values(
        ReadCase{"missing", false, "", false, true, {}, allU(), true},
        ReadCase{"allUnsolved", true, allU(), true, false, {}, allU(), false},
        ReadCase{"oneSolvedIsRewritten", true, with(allU(), 57, 'S'), true, true, {57}, with(allU(), 57, 'S'), true},
        ReadCase{"longFileKeptWhenUnchanged", true, allU() + std::string(20, 'S'), true, false, {},
                 allU() + std::string(20, 'S'), false},
        ReadCase{"longFileCutWhenRewritten", true, with(allU(), 0, 'S') + std::string(20, 'S'), true, true, {0},
                 with(allU(), 0, 'S'), true},
        ReadCase{"shortFile", true, thirtyEndingInS(), false, true, {29}, with(allU(), 29, 'S'), true},
        ReadCase{"empty", true, "", false, true, {}, allU(), true},
        ReadCase{"oddBytesAreUnsolved", true, std::string("s1\n\0S", 5) + std::string(95, 'x'), true, true, {4},
                 with(allU(), 4, 'S'), true}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(Save, MarksAndCounts) {
    DataFolder data;
    data.write("save.dat", allU());
    CSave save;
    save.loadSavegames(nullptr);
    ASSERT_FALSE(save.dirty);

    // Out of range: never solved, never changed.
    for (int n : {-1, 100, 1000}) {
        EXPECT_FALSE(save.isSolved(n));
        save.setSolved(n, true);
    }
    EXPECT_FALSE(save.dirty);
    // No change, no flag.
    save.setSolved(3, false);
    EXPECT_FALSE(save.dirty);

    for (int n = 0; n < 20; ++n)
        save.setSolved(n, true);
    EXPECT_TRUE(save.dirty);
    EXPECT_EQ(save.howManyKids(), 20);
    EXPECT_EQ(save.howManyPuzzles(), 0);
    // Slot 39 is the last puzzle level, so the total is 20 + 1 = 21 even with slot 45 marked.
    save.setSolved(39, true);
    save.setSolved(45, true); // slots past the 40 levels count for neither group
    EXPECT_EQ(save.howManyPuzzles(), 1);
    EXPECT_EQ(save.howManyTotal(), 21);
    save.setSolved(0, false);
    EXPECT_FALSE(save.isSolved(0));
    EXPECT_EQ(save.howManyKids(), 19);
    save.dirty = false; // nothing to write for this test
}

TEST(Save, MissingFolderIsNotMade) {
    DataFolder data;
    // Must come before the CSave is made, so that both its load and its final write meet the
    // absent folder.
    ktest::setDataFolder(data.path + "/missing");
    {
        CSave save;
        EXPECT_FALSE(save.loadSavegames(nullptr));
        save.setSolved(1, true);
    } // the write fails (and says so)
    EXPECT_FALSE(data.exists("missing"));
}

TEST(Save, FullDiskLeavesTheOldFile) {
    DataFolder data;
    data.write("save.dat", with(allU(), 7, 'S'));
    // Writing to /dev/full fails with "no space left", so a write through this link fails as on a
    // full disk.
    ASSERT_EQ(symlink("/dev/full", data.file("save.dat.tmp").c_str()), 0);
    {
        CSave save;
        save.loadSavegames(nullptr);
        save.setSolved(8, true);
    }
    EXPECT_EQ(data.read("save.dat"), with(allU(), 7, 'S'));
}

TEST(Save, KillDuringTheWriteLeavesTheOldFile) {
    DataFolder data;
    data.write("save.dat", with(allU(), 7, 'S'));
    // The CSave lives entirely inside the lambda, so that its closing write falls within the run
    // that is killed.
    EXPECT_TRUE(killedBeforeRename([] {
        CSave save;
        save.loadSavegames(nullptr);
        save.setSolved(8, true);
    }));
    EXPECT_EQ(data.read("save.dat"), with(allU(), 7, 'S'));

    // The next run writes over the leftover temporary file.
    {
        CSave save;
        save.loadSavegames(nullptr);
        save.setSolved(8, true);
    }
    EXPECT_EQ(data.read("save.dat"), with(with(allU(), 7, 'S'), 8, 'S'));
    EXPECT_FALSE(data.exists("save.dat.tmp"));
}

} // namespace
