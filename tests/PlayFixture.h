#pragma once
// A whole game started headless in a temporary data folder that holds a
// level file built from level sources and a settings file, for tests of the
// play screen.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "KInput.h"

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

// The play screen on a level with a block right of the player's start and the
// exit near the bottom right.
class PlayScreenInFolder : public GameInFolder {
protected:
    static constexpr const char* kLevel = R"(title Play screen
start right
map
XXXXXXXXXXXXXXXXXXXX
X..................X
X.@0...............X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X..................X
X................E.X
X..................X
XXXXXXXXXXXXXXXXXXXX
)";

    // With withArchive the built pictures and sounds are loaded too.
    void startPlay(bool withArchive) {
        startGame(kLevel, "[OPTIONS]\nLanguage=E\n", withArchive);
        if (!game) return;
        game->allLevels.setCurrentLv(0);
        game->goState(GS_PLAY);
    }
    void frame() { game->playLoop.doLoop(game, &game->playfield, &game->graphic); }
    void frames(int n) {
        for (int i = 0; i < n; i++) frame();
    }
    // Pushes the block one cell right and waits until everything rests.
    void pushBlockOnce() {
        ktest::setKey(K_VK_RIGHT, true);
        frame();
        ktest::setKey(K_VK_RIGHT, false);
        frames(20);
        ASSERT_EQ(player().getState(), PS_IDLE);
        ASSERT_EQ(board().level.getTile(4, 2), CTiles::TT_BLOCK_SINGLE);
    }
};
