#pragma once
// A whole game started headless in a temporary data folder that holds a
// level file built from level sources and a settings file, for tests of the
// play screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CGame.h"
#include "KMiscTools.h"
#include "KTest.h"
#include "LevelSource.h"

// Writes "levels.dat" with `count` copies of the level source into folder.
inline void writeLevelFile(const std::string& folder, const std::string& source, int count) {
    levelsrc::Record rec;
    std::string error;
    ASSERT_TRUE(levelsrc::compile(source, "fixture.lvl", rec, error)) << error;
    std::vector<levelsrc::Record> all(count, rec);
    std::vector<uint8_t> bytes = levelsrc::pack(all);
    std::ofstream(folder + "/levels.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

class GameInFolder : public ::testing::Test {
protected:
    std::string folder;
    std::unique_ptr<CGame> game;

    // Starts the game with the given level in every slot; the settings file
    // names a language, so the run starts at the title.
    // With withArchive the build's "files.pak" (pictures, sounds, texts) is
    // copied in as well.
    void startGame(const std::string& levelSource, const std::string& config = "[OPTIONS]\nLanguage=E\n",
                   bool withArchive = false) {
        ktest::resetEngine();
        ktest::setHeadless(true);
        char pattern[] = "/tmp/tandrel_play_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        ktest::setDataFolder(folder);
        writeLevelFile(folder, levelSource, 40);
        std::ofstream(folder + "/config.ini") << config;
        if (withArchive)
            std::filesystem::copy_file(std::string(TANDREL_DATA_DIR) + "/files.pak", folder + "/files.pak");
        KMiscTools::setFileSource(true);
        const std::string levels = KMiscTools::makeFilePath("levels.dat");
        game.reset(new CGame());
        ASSERT_TRUE(game->init(levels.c_str()));
    }

    void TearDown() override {
        game.reset();
        ktest::resetEngine();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    CPlayer& player() { return game->playLoop.player; }
    CPlayfield& board() { return game->playfield; }
};
