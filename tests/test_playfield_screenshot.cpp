// Draws the first levels and a busy board with the game's pictures and saves
// each frame as a PNG beside the build's data folder (board_<n>.png) to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tools/bench/BusyLevel.h"
#include "CAllLevels.h"
#include "CGraphic.h"
#include "CPlayfield.h"
#include "KMiscTools.h"
#include "KResource.h"
#include "KTest.h"
#include "KWindow.h"
#include "TempFolder.h"

TEST(BoardScreenshot, LevelsDrawWithTheGamePictures)
{
    const std::string data = TANDREL_DATA_DIR;
    if (!testfs::exists(data + "/files.pak") || !testfs::exists(data + "/levels.dat"))
        GTEST_SKIP() << "the build has no files.pak or levels.dat";
    ktest::setHeadless(true);
    ktest::setDataFolder(data);
    ASSERT_EQ(KResource::addArchive((data + "/files.pak").c_str(), 0, ""), 0);
    CGraphic* g = new CGraphic();
    g->init(false);
    CAllLevels* store = new CAllLevels();
    ASSERT_TRUE(store->loadAllLevels((data + "/levels.dat").c_str()));
    ASSERT_GT(store->nr_of_lvs(), 0);
    // The first shipped levels, then a busy board with every kind of cell
    // (board_busy.png).
    int shown = store->nr_of_lvs() < 3 ? store->nr_of_lvs() : 3;
    store->levels.resize(shown + 1);
    std::vector<unsigned char> busy = busylevel::record();
    int offset = 0;
    store->levels[shown].load(busy.data(), offset);
    CPlayfield* board = new CPlayfield();
    for (int n = 0; n <= shown; n++) {
        SCOPED_TRACE(n);
        board->fetchLevel(n, store);
        board->drawPlayfieldBack(g);
        board->drawPlayfieldFront(g);
        g->gameWindow.window->flipBackBuffer(true);
        std::string png = data + "/../board_" + (n < shown ? std::to_string(n) : "busy") + ".png";
        ASSERT_TRUE(ktest::saveFrame(png));
        // Every cell is covered by an opaque floor, grass or wall picture, and
        // no colour-key magenta leaks onto the screen.
        int bareCells = 0, magenta = 0;
        for (int cy = 0; cy < 15; cy++) {
            for (int cx = 0; cx < 20; cx++) {
                bool drawn = false;
                for (int py = 0; py < 32; py++) {
                    for (int px = 0; px < 32; px++) {
                        unsigned char r, gr, b;
                        ASSERT_TRUE(ktest::framePixel(32 * cx + px, 32 * cy + py, r, gr, b));
                        drawn |= r != 0 || gr != 0 || b != 0;
                        magenta += r == 255 && gr == 0 && b == 255;
                    }
                }
                bareCells += !drawn;
            }
        }
        EXPECT_EQ(bareCells, 0);
        EXPECT_EQ(magenta, 0);
    }
    delete board;
    delete store;
    delete g;
}

// Out-of-range values that a damaged level file can hold still draw safely
// with real pictures: exit picture kinds past the sheet, an exit off the
// board, colours and hole counts that no level uses.
TEST(BoardScreenshot, DamagedLevelValuesDrawSafely)
{
    const std::string data = TANDREL_DATA_DIR;
    if (!testfs::exists(data + "/files.pak"))
        GTEST_SKIP() << "the build has no files.pak";
    ktest::setHeadless(true);
    ktest::setDataFolder(data);
    ASSERT_EQ(KResource::addArchive((data + "/files.pak").c_str(), 0, ""), 0);
    CGraphic* g = new CGraphic();
    g->init(false);
    std::vector<unsigned char> record(906, 255);
    for (int i = 0; i < 300; i++)
        record[6 + 3 * i] = (unsigned char)(i % 2 ? 9 : 1); // blocks and water
    int offset = 0;
    CPlayfield* board = new CPlayfield();
    board->level.load(record.data(), offset);
    for (int kind : {255, 3, -1}) {
        board->level.exitKind = (short)kind;
        board->level.exitX = (short)(kind == 3 ? 0 : 255);
        board->drawPlayfieldBack(g);
        board->drawPlayfieldFront(g);
        g->gameWindow.window->flipBackBuffer(true);
    }
    unsigned char r, gr, b;
    EXPECT_TRUE(ktest::framePixel(639, 479, r, gr, b));
    delete board;
    delete g;
}
