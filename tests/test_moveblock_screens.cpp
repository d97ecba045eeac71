// The moving things of the play screen drawn with the game's pictures: hint
// arrows, the eyes in the water, a door turning and a block sinking. Each
// frame is saved beside the build's data folder (moving_<name>.png) to look at.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "KInput.h"

namespace {

// The player starts beside a block that can go into the water and above the
// right wing of a corner door.
const char* kLevel = R"(title Moving things
start right
map
XXXXXXXXXXXXXXXXXXXX
X..................X
X..@0~~............X
X.+-.~~............X
X.|................X
X..................X
X.......~~~~~......X
X.......~~~~~......X
X.......~~~~~......X
X..................X
X..................X
X..................X
X................E.X
X..................X
XXXXXXXXXXXXXXXXXXXX
)";


void save(const std::string& name) {
    ASSERT_TRUE(ktest::saveFrame(std::string(TANDREL_DATA_DIR) + "/../moving_" + name + ".png"));
}

TEST(MovingScreens, ArrowsEyesDoorAndSinkingBlock) {
    if (!testfs::exists(std::string(TANDREL_DATA_DIR) + "/files.pak"))
        GTEST_SKIP() << "the build has no files.pak";
    GameHarness h;
    h.writeLevels(kLevel);
    h.writeFile("config.ini", "[OPTIONS]\nLanguage=E\nShowArrows=Y\n");
    ASSERT_TRUE(h.start());
    CGame* game = h.game;
    game->allLevels.setCurrentLv(0);
    game->goState(GS_PLAY);
    CPlayfield& board = game->playfield;

    // Idle beside a pushable block and a pushable wing: two arrows after ten frames.
    h.frames(12);
    ASSERT_EQ(game->arrowHelper.count, 2);
    save("arrows");

    // The eyes fade in about 100 frames after the start; catch them open.
    for (int f = 0; f < 400 && board.evilEyes.state != CEvilEyes::OPEN; f++)
        h.frames(1);
    ASSERT_EQ(board.evilEyes.state, CEvilEyes::OPEN);
    ASSERT_TRUE(board.evilEyes.visible);
    save("eyes");

    // Push the wing below the player: the door turns clockwise.
    ktest::setKey(K_VK_DOWN, true);
    h.frames(1);
    ktest::setKey(K_VK_DOWN, false);
    ASSERT_TRUE(board.moveDoor.isActive());
    h.frames(7);
    save("door");
    h.frames(20);
    ASSERT_FALSE(board.moveDoor.isActive());
    EXPECT_EQ(board.level.getTile(1, 3), CTiles::TT_WING_LEFT);
    EXPECT_EQ(board.level.getTile(2, 4), CTiles::TT_WING_DOWN);

    // Back up and push the block into the water.
    h.tap(K_VK_UP);
    h.frames(20);
    ASSERT_EQ(game->playLoop.player.y, 2);
    ktest::setKey(K_VK_RIGHT, true);
    h.frames(1);
    ktest::setKey(K_VK_RIGHT, false);
    h.frames(22);
    ASSERT_EQ(board.moveBlock.state, PS_SINKING);
    save("sink");
    h.frames(20);
    EXPECT_FALSE(board.level.waterAt(5, 2));
}

} // namespace
