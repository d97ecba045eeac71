// Settings: reading and writing "config.ini", the edited copies of the
// options screen, and when the file is written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CGame.h"
#include "KTest.h"
#include "TextFixture.h"

namespace {

// Each argument is a whole "Key=value" line without its line end. An empty string leaves a blank
// line, so one key can be missing while the header and the other keys stay: ini("", V, A, F)
// starts "[OPTIONS]\n\nVolumeSound=80\n".
std::string ini(const std::string& lang, const std::string& vol, const std::string& arrows,
                const std::string& full) {
    return "[OPTIONS]\n" + lang + "\n" + vol + "\n" + arrows + "\n" + full + "\n";
}

// One file and what loading it must give. When present is false no file is written and the file
// member is ignored. The dirty member tells whether loading alone must mark the settings for
// rewriting. The name becomes the suffix of the test's name, so it has to be unique and made of
// letters, digits or underscores.
struct ReadCase {
    const char* name;
    bool present;
    std::string file;
    Lang lang;
    int volume;
    bool arrows, fullscreen, dirty;
};

class ConfigRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ConfigRead, ReadsEverySetting) {
    const ReadCase& c = GetParam();
    // Declared before the config so that it is destroyed after it: the config's destructor may
    // still write into this folder.
    DataFolder data;
    if (c.present)
        data.write("config.ini", c.file);
    CConfig config;
    config.loadConfig(nullptr);
    EXPECT_EQ(config.getLanguage(), c.lang);
    EXPECT_EQ(config.getVolSound(), c.volume);
    EXPECT_EQ(config.getArrow(), c.arrows);
    EXPECT_EQ(config.getFullscreen(), c.fullscreen);
    EXPECT_EQ(config.dirty, c.dirty);
    // The destructor writes the file when this flag is set, so cases that expect true would
    // otherwise end with a write.
    config.dirty = false; // reading only
}

// The last three lines hold the same values that the "missing" case expects without a file, so
// they cannot show that a value was really read. The "german" and "crlf" cases change all four
// settings for that reason.
const std::string L = "Language=E", V = "VolumeSound=80", A = "ShowArrows=Y", F = "Fullscreen=N";

// The first letter of a value decides, and case matters: "German" is read as G, "english" as no
// language, "No" turns the arrows off but "n" does not. Volumes outside 0 to 100 are clamped and
// mark the settings changed (150 gives 100), while text that is no number gives 0 without marking.
// A file with content but no language key under "[OPTIONS]" is marked changed; an empty file is
// not. The garbage case passes its length, 7, because the string holds a zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigRead,
    ::testing::Values(
        ReadCase{"missing", false, "", LANG_NONE, 80, true, false, false},
        ReadCase{"empty", true, "", LANG_NONE, 80, true, false, false},
        ReadCase{"english", true, ini(L, V, A, F), LANG_ENGLISH, 80, true, false, false},
        ReadCase{"german", true, ini("Language=German", "VolumeSound=35", "ShowArrows=N", "Fullscreen=Y"),
                 LANG_GERMAN, 35, false, true, false},
        ReadCase{"lowerCaseLanguage", true, ini("Language=english", V, A, F), LANG_NONE, 80, true, false, false},
        ReadCase{"emptyLanguage", true, ini("Language=", V, A, F), LANG_NONE, 80, true, false, false},
        ReadCase{"noLanguageKey", true, ini("", V, A, F), LANG_NONE, 80, true, false, true},
        ReadCase{"volumeAbove", true, ini(L, "VolumeSound=150", A, F), LANG_ENGLISH, 100, true, false, true},
        ReadCase{"volumeBelow", true, ini(L, "VolumeSound=-5", A, F), LANG_ENGLISH, 0, true, false, true},
        ReadCase{"volumeLetters", true, ini(L, "VolumeSound=loud", A, F), LANG_ENGLISH, 0, true, false, false},
        ReadCase{"volumeEmpty", true, ini(L, "VolumeSound=", A, F), LANG_ENGLISH, 0, true, false, false},
        ReadCase{"volumeLeadingBlank", true, ini(L, "VolumeSound= 55abc", A, F), LANG_ENGLISH, 55, true, false,
                 false},
        ReadCase{"volumeMissing", true, ini(L, "", A, F), LANG_ENGLISH, 80, true, false, false},
        ReadCase{"arrowsLowerN", true, ini(L, V, "ShowArrows=n", F), LANG_ENGLISH, 80, true, false, false},
        ReadCase{"arrowsEmpty", true, ini(L, V, "ShowArrows=", F), LANG_ENGLISH, 80, true, false, false},
        ReadCase{"arrowsNo", true, ini(L, V, "ShowArrows=No", F), LANG_ENGLISH, 80, false, false, false},
        ReadCase{"fullscreenYes", true, ini(L, V, A, "Fullscreen=Yes"), LANG_ENGLISH, 80, true, true, false},
        ReadCase{"fullscreenLowerYes", true, ini(L, V, A, "Fullscreen=yes"), LANG_ENGLISH, 80, true, false, false},
        ReadCase{"headerSpelledOptions", true,
                 "[Options]\nLanguage=G\nVolumeSound=10\nShowArrows=N\nFullscreen=Y\n", LANG_NONE, 80, true, false,
                 true},
        ReadCase{"crlf", true, "[OPTIONS]\r\nLanguage=G\r\nVolumeSound=42\r\nShowArrows=N\r\nFullscreen=Y\r\n",
                 LANG_GERMAN, 42, false, true, false},
        ReadCase{"garbage", true, std::string("\x01\xFF[\n=\n\0\0", 7), LANG_NONE, 80, true, false, true}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

struct WriteCase {
    Lang lang;
    int volume;
    bool arrows, fullscreen;
    std::string bytes;
};

// The file is written by the destructor at the end of the inner block, so it can only be read
// after that block. The last case shows that a missing language is written as "E".
TEST(Config, WritesTheFiveLinesWithoutFinalLineEnd) {
    WriteCase cases[] = {
        {LANG_ENGLISH, 80, true, false, "[OPTIONS]\nLanguage=E\nVolumeSound=80\nShowArrows=Y\nFullscreen=N"},
        {LANG_ENGLISH, 100, false, true, "[OPTIONS]\nLanguage=E\nVolumeSound=100\nShowArrows=N\nFullscreen=Y"},
        {LANG_GERMAN, 0, true, true, "[OPTIONS]\nLanguage=G\nVolumeSound=0\nShowArrows=Y\nFullscreen=Y"},
        {LANG_NONE, 7, false, false, "[OPTIONS]\nLanguage=E\nVolumeSound=7\nShowArrows=N\nFullscreen=N"},
    };
    // Counts the expected text itself: 10 + 11 + 15 + 13 bytes for the first four lines with their
    // line ends, plus 12 for the last without one, makes 61. Volume 100 has one digit more than
    // 80, hence 62.
    EXPECT_EQ(cases[0].bytes.size(), 61u);
    EXPECT_EQ(cases[1].bytes.size(), 62u);
    for (auto& c : cases) {
        DataFolder data;
        {
            CConfig config;
            config.loadConfig(nullptr);
            config.language = c.lang;
            config.volSound = c.volume;
            config.showArrows = c.arrows;
            config.fullscreen = c.fullscreen;
            // The fields are assigned directly and not through the setters, so the flag that
            // triggers the write is set by hand.
            config.dirty = true;
        }
        EXPECT_EQ(data.read("config.ini"), c.bytes);
        // The text goes to this temporary name first and is then renamed, so nothing may be left
        // under it.
        EXPECT_FALSE(data.exists("config.ini.tmp"));
    }
}

// Each inner block stands for one run, and the file in the shared folder carries the settings from
// one block to the next.
TEST(Config, WrittenOnlyWhenASettingChanged) {
    DataFolder data;
    { // no file, nothing chosen: nothing written
        CConfig config;
        config.loadConfig(nullptr);
    }
    EXPECT_FALSE(data.exists("config.ini"));

    { // choosing a language marks the settings changed
        CConfig config;
        config.loadConfig(nullptr);
        EXPECT_FALSE(config.setLanguage(LANG_NONE));
        EXPECT_FALSE(config.dirty);
        EXPECT_TRUE(config.setLanguage(LANG_GERMAN));
        EXPECT_TRUE(config.dirty);
    }
    EXPECT_EQ(data.read("config.ini"), "[OPTIONS]\nLanguage=G\nVolumeSound=80\nShowArrows=Y\nFullscreen=N");

    // A rewrite replaces the file by renaming a new one over it, which changes the inode.
    // Comparing the text would miss a rewrite with the same bytes.
    unsigned long inode = inodeOf(data.file("config.ini"));
    { // read back unchanged: not rewritten
        CConfig config;
        config.loadConfig(nullptr);
        EXPECT_EQ(config.getLanguage(), LANG_GERMAN);
    }
    EXPECT_EQ(inodeOf(data.file("config.ini")), inode);

    // A file without a language is rewritten in full with "E".
    data.write("config.ini", "[OPTIONS]\nVolumeSound=30\n");
    {
        // No setter is called here: loading alone marks the settings changed because the language
        // key is missing.
        CConfig config;
        config.loadConfig(nullptr);
    }
    EXPECT_EQ(data.read("config.ini"), "[OPTIONS]\nLanguage=E\nVolumeSound=30\nShowArrows=Y\nFullscreen=N");
}

// The options screen edits copies; OK commits them, cancel drops them.
TEST(Config, OptionsEditCopiesCommittedAsAWhole) {
    DataFolder data;
    data.write("config.ini", "[OPTIONS]\nLanguage=E\nVolumeSound=60\nShowArrows=Y\nFullscreen=N\n");
    std::unique_ptr<CGame> game(new CGame());
    CConfig& config = game->config;
    config.loadConfig(game.get());
    EXPECT_EQ(ktest::sampleVolume(), 60);

    // Entering the title: copies follow the committed values.
    config.useOldValues();
    // The getters ending in _New read the edited copies, the plain ones the committed values.
    EXPECT_EQ(config.getVolSound_New(), 60);
    EXPECT_TRUE(config.getArrow_New());
    EXPECT_EQ(config.getLanguage_New(), LANG_ENGLISH);

    // OK without a change, and a slider moved away and back, change nothing.
    config.setVolSound_New(20);
    EXPECT_EQ(ktest::sampleVolume(), 20); // heard at once
    config.setVolSound_New(60);
    // The copy is 60 again, equal to the committed volume, so committing finds no difference and
    // leaves the flag alone.
    config.useNewValues();
    EXPECT_FALSE(config.dirty);

    // Clamping of the edited volumes.
    config.setVolSound_New(150);
    EXPECT_EQ(config.getVolSound_New(), 100);
    EXPECT_EQ(ktest::sampleVolume(), 100);
    config.setVolSound_New(-5);
    EXPECT_EQ(config.getVolSound_New(), 0);
    config.setVolMusic_New(101);
    EXPECT_EQ(config.getVolMusic_New(), 100);
    config.setVolMusic_New(-1);
    EXPECT_EQ(config.getVolMusic_New(), 0);

    // Cancel: back to the title drops the edits and restores the volume.
    config.setArrow_New(false);
    // The result tells whether the copy changed, so choosing the same language again gives false.
    EXPECT_TRUE(config.setLanguage_New(LANG_GERMAN));
    EXPECT_FALSE(config.setLanguage_New(LANG_GERMAN));
    config.useOldValues();
    // The last edit had left the volume copy at 0, so both the copy and the sound heard have to
    // return to 60.
    EXPECT_EQ(ktest::sampleVolume(), 60);
    EXPECT_EQ(config.getVolSound(), 60);
    EXPECT_TRUE(config.getArrow_New());
    EXPECT_EQ(config.getLanguage_New(), LANG_ENGLISH);
    EXPECT_FALSE(config.dirty);

    // Defaults touch only the copies; OK then commits them.
    config.setVolSound_New(33);
    config.setArrow_New(false);
    config.setLanguage_New(LANG_GERMAN);
    config.setToDefault();
    EXPECT_EQ(config.getVolSound_New(), 80);
    EXPECT_EQ(ktest::sampleVolume(), 80);
    EXPECT_TRUE(config.getArrow_New());
    // The default language is English, not the LANG_NONE that a config without a file starts with.
    EXPECT_EQ(config.getLanguage_New(), LANG_ENGLISH);
    EXPECT_FALSE(config.dirty);
    config.setArrow_New(false);
    config.setLanguage_New(LANG_GERMAN);
    config.useNewValues();
    EXPECT_TRUE(config.dirty);
    EXPECT_EQ(config.getVolSound(), 80);
    EXPECT_FALSE(config.getArrow());
    EXPECT_EQ(config.getLanguage(), LANG_GERMAN);
    config.dirty = false;
}

// Unlike the edited copies, a toggle takes effect at once and marks the change without comparing
// it with the loaded value.
TEST(Config, FullscreenToggleMarksChangedEvenWhenBackWhereItWas) {
    DataFolder data;
    data.write("config.ini", "[OPTIONS]\nLanguage=E\nVolumeSound=80\nShowArrows=Y\nFullscreen=N\n");
    {
        std::unique_ptr<CGame> game(new CGame());
        game->config.loadConfig(game.get());
        game->config.changeFullscreen(game.get());
        EXPECT_TRUE(game->config.getFullscreen());
        EXPECT_TRUE(game->graphic.gameWindow.fullscreen);
        game->config.changeFullscreen(game.get());
        EXPECT_FALSE(game->config.getFullscreen());
        EXPECT_FALSE(game->graphic.gameWindow.fullscreen);
        EXPECT_TRUE(game->config.dirty);
        // Keeps the end of the game from writing progress as well; only the settings matter here.
        game->save.dirty = false;
    }
    // The file was set up with a final line end and is expected without one, so this fails if it
    // was not rewritten.
    EXPECT_EQ(data.read("config.ini"), "[OPTIONS]\nLanguage=E\nVolumeSound=80\nShowArrows=Y\nFullscreen=N");
}

TEST(Config, MissingFolderIsNotMade) {
    DataFolder data;
    // Points the game at a folder that does not exist. The language set below marks a change, so
    // the destructor does try to write.
    ktest::setDataFolder(data.path + "/missing");
    {
        CConfig config;
        config.loadConfig(nullptr);
        config.setLanguage(LANG_ENGLISH);
    }
    EXPECT_FALSE(data.exists("missing"));
}

// New text reaches "config.ini" only through the rename, so a run stopped just before that step
// leaves the old bytes whole.
TEST(Config, KillDuringTheWriteLeavesTheOldFile) {
    DataFolder data;
    const std::string old = "[OPTIONS]\nLanguage=G\nVolumeSound=80\nShowArrows=Y\nFullscreen=N";
    data.write("config.ini", old);
    EXPECT_TRUE(killedBeforeRename([] {
        CConfig config;
        config.loadConfig(nullptr);
        config.setLanguage(LANG_ENGLISH);
    }));
    EXPECT_EQ(data.read("config.ini"), old);
}

// At the end of a run the progress is written before the settings.
TEST(Config, ProgressIsWrittenBeforeSettings) {
    DataFolder data;
    // Static so that the hook below can reach it without a capture; cleared because it would keep
    // its entries if the test ran again in the same process.
    static std::vector<std::string> order;
    order.clear();
    CSafeFile::beforeRename = [](const std::string& temp) { order.push_back(temp.substr(temp.rfind('/') + 1)); };
    {
        std::unique_ptr<CGame> game(new CGame());
        game->config.loadConfig(game.get());
        game->save.loadSavegames(game.get()); // no file: marked changed
        game->config.setLanguage(LANG_GERMAN);
    }
    // The hook is a static member shared by all tests, so it is removed before the next one writes
    // a file.
    CSafeFile::beforeRename = nullptr;
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], "save.dat.tmp");
    EXPECT_EQ(order[1], "config.ini.tmp");
}

} // namespace
