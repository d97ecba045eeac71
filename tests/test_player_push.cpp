#include <gtest/gtest.h>

#include "KInput.h"

#include "BoardFixture.h"
#include "KTest.h"

namespace {

using Player = BoardTicks;
} // namespace

TEST_F(Player, NextPushOnDryGroundStartsInTheLandingTick) {
    TestBoard b({"@B....#"});
    ktest::setKey(K_VK_RIGHT, true);
    b.tick();
    EXPECT_TRUE(b.board().moveBlock.isActive());
    EXPECT_EQ(b.level().getTile(1, 0), CTiles::TT_FLOOR); // lifted off the grid
    ticks(b, 16);
    // Tick 17: the block landed at (2, 0) and was pushed on at once.
    EXPECT_EQ(b.player().x, 1);
    EXPECT_EQ(b.player().getState(), PS_RIGHT);
    EXPECT_TRUE(b.board().moveBlock.isActive());
    EXPECT_EQ(b.board().moveBlock.x1, 2);
}

TEST_F(Player, PushIntoWaterWaitsForTheFourteenSinkTicks) {
    TestBoard b({"@B~...#"});
    ktest::setKey(K_VK_RIGHT, true);
    ticks(b, 17);
    EXPECT_EQ(b.player().x, 1);
    EXPECT_EQ(b.player().getState(), PS_IDLE);
    EXPECT_EQ(b.board().moveBlock.state, PS_SINKING);
    for (int t = 18; t <= 31; t++) {
        b.tick();
        EXPECT_EQ(b.player().getState(), PS_IDLE) << "tick " << t;
    }
    EXPECT_FALSE(b.board().moveBlock.isActive());
    EXPECT_FALSE(b.level().waterAt(2, 0));
    EXPECT_EQ(b.level().getTile(2, 0), CTiles::TT_FLOOR);
    b.tick(); // tick 32: the player walks onto the new floor
    EXPECT_EQ(b.player().getState(), PS_RIGHT);
}

TEST_F(Player, DoorPushAndPassStartTheNextMoveOneTickLater) {
    // Pushing up against the left wing of a pivot turns the door clockwise;
    // with a wing below the pivot beside the player it carries the player
    // two cells.
    const struct {
        std::vector<std::string> rows;
        PlayerState move;
        short endY;
    } cases[] = {
        {{"#....#",
          "#....#",
          "#.<o.#",
          "#.@..#",
          "######"}, PS_UP, 2},
        {{"#....#",
          "#....#",
          "#.<o.#",
          "#.@v.#",
          "######"}, PS_DOOR_UP, 1},
    };
    for (const auto& c : cases) {
        TestBoard b(c.rows);
        ktest::setKey(K_VK_UP, true);
        b.tick();
        EXPECT_EQ(b.player().getState(), c.move);
        EXPECT_TRUE(b.board().moveDoor.isActive());
        ticks(b, 16);
        // Tick 17: the player has arrived; the door ends this tick after the
        // player, so the player had to wait.
        EXPECT_EQ(b.player().y, c.endY);
        EXPECT_EQ(b.player().getState(), PS_IDLE);
        EXPECT_FALSE(b.board().moveDoor.isActive());
        EXPECT_EQ(b.level().getTile(3, 1), CTiles::TT_WING_UP);
        b.tick();
        EXPECT_EQ(b.player().getState(), PS_UP);
    }
}

TEST_F(Player, DoorPushRefusedWhereThePlayerWouldEndInWaterOrOnTheExit) {
    const std::vector<std::string> pass = {"#....#",
                                           "#....#",
                                           "#.<o.#",
                                           "#.@v.#",
                                           "######"};
    const struct {
        char beyond; // what stands on (2, 1), the end of the pass
        short expected;
    } cases[] = {{'.', 2}, {'~', 0}, {'E', 0}, {'#', 0}, {'B', 0}};
    for (const auto& c : cases) {
        std::vector<std::string> rows = pass;
        rows[1][2] = c.beyond;
        TestBoard b(rows);
        EXPECT_EQ(b.player().tryPushDoor(&b.board(), 2, 2, CTiles::TT_WING_LEFT, PS_UP, true),
                  c.expected)
            << c.beyond;
        // The test mode leaves everything as it was.
        EXPECT_FALSE(b.board().moveDoor.isActive());
        EXPECT_EQ(b.level().getTile(2, 2), CTiles::TT_WING_LEFT);
        EXPECT_EQ(b.game->undo.lastAction, CUndo::NO_ACTION);
        b.map().findGoalsStart(b.game.get());
        EXPECT_EQ(b.map().getMove(2, 2), c.expected ? 6 : 0) << c.beyond;
    }
    // The wing below the pivot pushed right turns the door the other way and
    // carries the player past it too; a wing pushed along its own arm never
    // turns the door.
    TestBoard b(pass);
    EXPECT_EQ(b.player().tryPushDoor(&b.board(), 3, 3, CTiles::TT_WING_DOWN, PS_RIGHT, true), 2);
    EXPECT_EQ(b.player().tryPushDoor(&b.board(), 2, 2, CTiles::TT_WING_LEFT, PS_LEFT, true), 0);
    EXPECT_EQ(b.player().tryPushDoor(&b.board(), 2, 2, CTiles::TT_WING_LEFT, PS_IDLE, true), 0);
}

TEST_F(Player, UndoByKeyOrRightButtonOnlyWhileIdle) {
    for (bool byButton : {false, true}) {
        ktest::resetEngine();
        TestBoard b({"@B...#"});
        ktest::setKey(K_VK_RIGHT, true);
        b.tick();
        ktest::releaseAllKeys();
        // A press that starts and ends while the player moves is not seen.
        ticks(b, 3);
        if (byButton) ktest::setButtons(false, true); else ktest::setKey(K_VK_U, true);
        ticks(b, 3);
        ktest::setButtons(false, false);
        ktest::releaseAllKeys();
        ticks(b, 11);
        ASSERT_EQ(b.player().getState(), PS_IDLE);
        EXPECT_EQ(b.player().x, 1);
        EXPECT_EQ(b.level().getTile(2, 0), CTiles::TT_BLOCK_SINGLE);

        if (byButton) ktest::setButtons(false, true); else ktest::setKey(K_VK_U, true);
        b.tick();
        EXPECT_EQ(b.player().x, 0) << byButton;
        EXPECT_EQ(b.player().facing, PS_RIGHT);
        EXPECT_EQ(b.level().getTile(1, 0), CTiles::TT_BLOCK_SINGLE);
        EXPECT_EQ(b.level().getTile(2, 0), CTiles::TT_FLOOR);
    }
}
TEST_F(Player, ExitSpinStartsFromTheFacingAndEndsAfterSixtySevenTicks) {
    const struct {
        std::vector<std::string> rows;
        int key;
        float angle;
    } cases[] = {
        {{"@E"}, K_VK_RIGHT, 0},
        {{"E@"}, K_VK_LEFT, -180},
        {{"E", "@"}, K_VK_UP, -270},
        {{"@", "E"}, K_VK_DOWN, -90},
    };
    for (const auto& c : cases) {
        ktest::resetEngine();
        TestBoard b(c.rows);
        ktest::setKey(c.key, true);
        ticks(b, 17);
        ASSERT_EQ(b.player().getState(), PS_EXIT);
        EXPECT_EQ(b.player().exitAngle, c.angle);
        EXPECT_EQ(b.player().getMovespeed(), 1);
        ticks(b, 66);
        EXPECT_GT(b.player().exitZoom, 0);
        EXPECT_NE(b.game->menu.menuState, MS_SOLVED);
        b.tick();
        EXPECT_EQ(b.player().exitZoom, 0);
        EXPECT_EQ(b.player().exitAngle, c.angle - 5 * 67);
        EXPECT_EQ(b.player().getState(), PS_EXIT); // stays queued under the dialog
        EXPECT_EQ(b.game->menu.menuState, MS_SOLVED);
    }
}
