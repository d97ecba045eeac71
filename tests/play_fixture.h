#pragma once
// A whole game started headless in a temporary data folder that holds a
// level file built from level sources and a settings file, for tests of the
// play screen.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"

class GameInFolder : public ::testing::Test {
protected:
    GameHarness h{false};
    const std::string& folder = h.dir;
    CGame* game = nullptr;

    // Starts the game with the given level in every slot; the settings file
    // names a language, so the run starts at the title.
    // With withArchive the build's "files.pak" (pictures, sounds, texts) is
    // copied in as well.
    void startGame(const std::string& levelSource, const std::string& config = "[OPTIONS]\nLanguage=E\n",
                   bool withArchive = false) {
        h.writeLevels(levelSource, 40);
        h.writeFile("config.ini", config);
        if (withArchive)
            h.copyIn(std::string(TANDREL_DATA_DIR) + "/files.pak", "files.pak");
        ASSERT_TRUE(h.start());
        game = h.game;
    }

    // Ends the run: destroying the game writes its files.
    void quitGame() {
        h.quit();
        game = nullptr;
    }

    void TearDown() override {
        quitGame();
        ktest::resetEngine();
    }

    CPlayer& player() { return game->playLoop.player; }
    CPlayfield& board() { return game->playfield; }
};
