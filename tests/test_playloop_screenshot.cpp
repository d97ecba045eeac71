// Plays the pond-and-door level with the game's pictures and saves frames of
// the sinking block, the turning door and the exit spin beside the build's
// data folder (play_*.png) for a look.
#include <gtest/gtest.h>

#include "DevLevel.h"
#include "KInput.h"
#include "PlayFixture.h"

namespace {

// The pixels of one cell as a string, to compare frames.
std::string cellPixels(int cx, int cy) {
    std::string out;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            unsigned char r, g, b;
            ktest::framePixel(32 * cx + x, 32 * cy + y, r, g, b);
            out += (char)r;
            out += (char)g;
            out += (char)b;
        }
    return out;
}

class PlayScreenshot : public GameInFolder {};
} // namespace

TEST_F(PlayScreenshot, PondAndDoorLevelDrawsThePlayerOverTheBoard) {
    if (!testfs::exists(std::string(TANDREL_DATA_DIR) + "/files.pak"))
        GTEST_SKIP() << "the build has no files.pak";
    startGame(pondAndDoorLevel(), "[OPTIONS]\nLanguage=E\nShowArrows=1\n", true);
    game->allLevels.setCurrentLv(0);
    game->goState(GS_PLAY);
    ktest::setMouse(700, 100); // the pointer outside the game area draws nothing

    ASSERT_FALSE(game->loopApp());
    const std::string withPlayer = cellPixels(2, 2);
    const std::string out = std::string(TANDREL_DATA_DIR) + "/../play_";
    ASSERT_TRUE(ktest::saveFrame(out + "start.png"));


    // Resting beside the block with the pointer on it: the block is framed
    // and, after ten frames, the hint arrow shows over it.
    ktest::setMouse(3 * 32 + 12, 2 * 32 + 12);
    for (int i = 0; i < 11; i++) ASSERT_FALSE(game->loopApp());
    EXPECT_EQ(board().moveMap.getMove(3, 2), 4);
    EXPECT_EQ(game->arrowHelper.count, 1);
    ASSERT_TRUE(ktest::saveFrame(out + "hints.png"));
    ktest::setMouse(700, 100);

    ktest::setKey(K_VK_RIGHT, true);
    for (int tick = 1; tick <= kSolvedTick; tick++) {
        ASSERT_FALSE(game->loopApp());
        if (tick == kSinkTick) {
            EXPECT_EQ(board().moveBlock.state, PS_SINKING);
            ASSERT_TRUE(ktest::saveFrame(out + "sink.png"));
            // The player has left its start cell, which now shows bare floor.
            EXPECT_NE(cellPixels(2, 2), withPlayer);
        }
        if (tick == kDoorTick) {
            EXPECT_TRUE(board().moveDoor.isActive());
            ASSERT_TRUE(ktest::saveFrame(out + "door.png"));
        }
        if (tick == kExitTick + 30) {
            EXPECT_EQ(player().getState(), PS_EXIT);
            ASSERT_TRUE(ktest::saveFrame(out + "exit.png"));
        }
        // The spin's last tick opens the dialog, not one earlier.
        EXPECT_EQ(game->menu.menuState == MS_SOLVED, tick == kSolvedTick) << "tick " << tick;
    }
    ASSERT_TRUE(ktest::saveFrame(out + "solved.png"));
}
