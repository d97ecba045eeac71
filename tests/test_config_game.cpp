// Settings and progress across whole runs of the game: which screen a start
// opens, what the end of a run writes, and a run killed while writing.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "KInput.h"
#include "TextFixture.h"

namespace {

const std::string englishDefaults = "[OPTIONS]\nLanguage=E\nVolumeSound=80\nShowArrows=Y\nFullscreen=N";

TEST(ConfigGame, FirstStartChoosesALanguageAndWritesNoSettings) {
    GameHarness h;
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.game->getState(), GS_LANGUAGE);
    EXPECT_FALSE(h.game->config.getFullscreen());
    EXPECT_FALSE(h.game->graphic.gameWindow.fullscreen);
    EXPECT_EQ(ktest::sampleVolume(), 80);
    EXPECT_EQ(h.game->text.contents.getText("ENG2"), "English"); // no language yet: English texts
    h.frames(3);
    h.quit();
    EXPECT_FALSE(h.hasFile("config.ini"));
    EXPECT_EQ(h.readFile("save.dat"), std::string(100, 'U'));
}

TEST(ConfigGame, AFileWithoutLanguageIsRewrittenAndTheNextStartShowsTheTitle) {
    {
        GameHarness h;
        h.writeFile("config.ini", "[OPTIONS]\r\nVolumeSound=35\r\nShowArrows=N\r\n");
        ASSERT_TRUE(h.start());
        EXPECT_EQ(h.game->getState(), GS_LANGUAGE);
        EXPECT_EQ(ktest::sampleVolume(), 35);
        h.frames(2);
        h.quit();
        EXPECT_EQ(h.readFile("config.ini"), "[OPTIONS]\nLanguage=E\nVolumeSound=35\nShowArrows=N\nFullscreen=N");

        // The next start goes straight to the title, in English.
        ASSERT_TRUE(h.start());
        EXPECT_EQ(h.game->getState(), GS_TITLE);
        EXPECT_EQ(h.game->config.getLanguage(), LANG_ENGLISH);
        EXPECT_FALSE(h.game->config.getArrow());
        h.frames(2);
    }
    GameHarness h;
    h.writeFile("config.ini", "[OPTIONS]\nLanguage=G\nVolumeSound=80\nShowArrows=Y\nFullscreen=N");
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.game->getState(), GS_TITLE);
    EXPECT_EQ(h.game->text.contents.getText("GOBACK"), "Zur\xFC" "ck");
}

// A run killed while "save.dat" is being replaced keeps the old progress,
// and the settings, written after it, stay as they were too.
TEST(ConfigGame, RunKilledWhileSavingKeepsThePreviousFiles) {
    GameHarness h;
    std::string progress = std::string(100, 'U');
    progress[3] = 'S';
    h.writeFile("save.dat", progress);
    h.writeFile("config.ini", englishDefaults);
    ASSERT_TRUE(killedBeforeRename([&h] {
        if (h.start()) {
            h.game->save.setSolved(4, true);
            h.game->config.setLanguage(LANG_GERMAN);
            h.frames(2);
        }
        h.quit();
    }));
    EXPECT_EQ(h.readFile("save.dat"), progress);
    EXPECT_EQ(h.readFile("config.ini"), englishDefaults);
}

} // namespace
