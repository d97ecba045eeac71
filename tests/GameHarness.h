#pragma once
// Runs the whole game headless, frame by frame, in a temporary data folder:
// the test script sets input between frames and reads files afterwards.
#include <string>
#include <vector>

#include "CGame.h"
#include "KMiscTools.h"
#include "KTest.h"
#include "LevelSource.h"
#include "TempFolder.h"

class GameHarness {
public:
    // A fresh data folder; with `withBuiltData` the build's "files.pak" and
    // "levels.dat" are copied into it.
    explicit GameHarness(bool withBuiltData = true) : folder("tandrel_game") {
        if (withBuiltData) {
            copyIn(std::string(TANDREL_DATA_DIR) + "/files.pak", "files.pak");
            copyIn(std::string(TANDREL_DATA_DIR) + "/levels.dat", "levels.dat");
        }
    }
    ~GameHarness() { quit(); }

    void writeFile(const std::string& name, const std::string& bytes) { folder.write(name, bytes); }
    bool hasFile(const std::string& name) { return folder.exists(name); }
    std::string readFile(const std::string& name) { return folder.read(name); }
    void copyIn(const std::string& from, const std::string& name) { folder.copyIn(from, name); }
    // Writes "levels.dat" with `count` copies of the level compiled from source.
    void writeLevels(const std::string& source, int count = 40) {
        levelsrc::Record rec;
        std::string error;
        ASSERT_TRUE(levelsrc::compile(source, "fixture.lvl", rec, error)) << error;
        const std::vector<uint8_t> bytes = levelsrc::pack(std::vector<levelsrc::Record>(count, rec));
        writeFile("levels.dat", std::string(bytes.begin(), bytes.end()));
    }

    // Starts the game as kanjiMain does; returns what CGame::init returned.
    bool start() {
        ktest::resetEngine();
        ktest::setHeadless(true);
        ktest::setDataFolder(dir);
        KMiscTools::setFileSource(true);
        levelsPath = KMiscTools::makeFilePath("levels.dat");
        game = new CGame();
        return game->init(levelsPath.c_str());
    }

    // Runs up to n frames; stops early once the game asks to end.
    void frames(int n) {
        for (int i = 0; i < n && game && !ended; ++i) {
            ++frameCount;
            if (game->loopApp())
                ended = true;
        }
    }
    // Holds a key (engine index) for `hold` frames, then releases it for one.
    void tap(int key, int hold = 1) {
        ktest::setKey(key, true);
        frames(hold);
        ktest::setKey(key, false);
        frames(1);
    }
    // Moves the pointer and clicks the left button: down for one frame, up for one.
    void click(int x, int y) {
        ktest::setMouse(x, y);
        frames(1);
        ktest::setButtons(true, false);
        frames(1);
        ktest::setButtons(false, false);
        frames(1);
    }
    // Ends the run as kanjiMain does: destroying the game writes its files.
    void quit() {
        delete game;
        game = nullptr;
    }

    TempFolder folder;
    const std::string& dir = folder.path;
    std::string levelsPath;
    CGame* game = nullptr;
    bool ended = false;
    int frameCount = 0;
};
