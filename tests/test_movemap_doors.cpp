#include <gtest/gtest.h>

#include "BoardFixture.h"

using Rows = std::vector<std::string>;

TEST(MoveMap, OneArrowPerPushableBlockInCodeOrder) {
    TestBoard b({".......",
                 ".......",
                 "...B...",
                 "..B@[].",
                 "...W...",
                 "......."});
    CArrowHelper& arrows = b.game->arrowHelper;
    arrows.resetArrows();
    b.map().findGoalsStart(b.game.get());
    ASSERT_EQ(arrows.count, 3);
    // Left first, then up, then right; centred on each block.
    EXPECT_EQ(arrows.type[0], CArrowHelper::ARROW_LEFT);
    EXPECT_EQ(arrows.x[0], 64);
    EXPECT_EQ(arrows.y[0], 96);
    EXPECT_EQ(arrows.type[1], CArrowHelper::ARROW_UP);
    EXPECT_EQ(arrows.x[1], 96);
    EXPECT_EQ(arrows.y[1], 64);
    EXPECT_EQ(arrows.type[2], CArrowHelper::ARROW_RIGHT);
    EXPECT_EQ(arrows.x[2], 144);
    EXPECT_EQ(arrows.y[2], 96);
}

TEST(MoveMap, DoorWingsBesideThePlayerGetACodeAndAnArrowWhenTheyCanTurn) {
    // Above the player: the right wing of the pivot at (2, 2), free to turn.
    // Right of it: the upper wing of the pivot at (4, 4), whose sweep is
    // blocked by the wall at (5, 3).
    TestBoard b({".......",
                 ".......",
                 "..o>...",
                 "...@^#.",
                 "....o..",
                 "......."});
    CArrowHelper& arrows = b.game->arrowHelper;
    arrows.resetArrows();
    b.map().findGoalsStart(b.game.get());
    EXPECT_EQ(b.map().getMove(3, 2), 6);
    EXPECT_EQ(b.map().getMove(4, 3), 0);
    ASSERT_EQ(arrows.count, 1);
    EXPECT_EQ(arrows.type[0], CArrowHelper::ARROW_UP);
    EXPECT_EQ(arrows.x[0], 96);
    EXPECT_EQ(arrows.y[0], 64);

    b.level().setTile(5, 3, CTiles::TT_FLOOR);
    arrows.resetArrows();
    b.map().findGoalsStart(b.game.get());
    EXPECT_EQ(b.map().getMove(4, 3), 7);
    ASSERT_EQ(arrows.count, 2);
    EXPECT_EQ(arrows.type[1], CArrowHelper::ARROW_RIGHT);
    EXPECT_EQ(arrows.x[1], 128);
    EXPECT_EQ(arrows.y[1], 96);
    // Nothing but the map's own rebuild: no door turned, nothing recorded.
    EXPECT_FALSE(b.board().moveDoor.isActive());
    EXPECT_EQ(b.game->undo.lastAction, CUndo::NO_ACTION);
}
