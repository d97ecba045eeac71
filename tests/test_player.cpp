/*
 * Checks how moves get into the player's queue and how ticks work them off. Held keys, walks to a
 * target cell and steps into a door wing fill the queue; the tests then read back state, cell and
 * pixel offset. The goToField tests build the move map with findGoalsStart before asking for a
 * walk.
 */
#include <gtest/gtest.h>

#include "KInput.h"

#include "BoardFixture.h"
#include "KTest.h"

namespace {

using Player = BoardTicks;
} // namespace

// The back of the queue runs first, so addMove overtakes what is waiting and addMoveFront goes
// behind it. Here the moves come off as PS_DOWN, PS_UP, PS_MOUSE_LEFT.
TEST(MoveList, BackIsTheCurrentMove) {
    CMoveList list;
    EXPECT_EQ(list.getLastMove(), PS_IDLE);
    list.killLastMove(); // harmless on an empty queue
    list.addMove(PS_UP);
    list.addMoveFront(PS_MOUSE_LEFT); // runs after everything queued earlier
    list.addMove(PS_DOWN);            // runs next
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.getLastMove(), PS_DOWN);
    list.killLastMove();
    EXPECT_EQ(list.getLastMove(), PS_UP);
    list.killLastMove();
    EXPECT_EQ(list.getLastMove(), PS_MOUSE_LEFT);
    list.clearMoves();
    EXPECT_EQ(list.count(), 0);
}

TEST_F(Player, SetPlayerPosReadsAnythingButUpDownLeftAsRight) {
    const struct { short dir; PlayerState facing; } cases[] = {
        {1, PS_UP}, {2, PS_DOWN}, {3, PS_LEFT}, {4, PS_RIGHT}, {0, PS_RIGHT}, {7, PS_RIGHT}, {-1, PS_RIGHT}};
    CPlayer p;
    for (const auto& c : cases) {
        // Dirty the queue and the offset first, so the checks below show that setPlayerPos resets
        // both.
        p.moveList.addMove(PS_UP);
        p.offsetX = 5;
        p.setPlayerPos(3, 4, c.dir);
        EXPECT_EQ(p.facing, c.facing) << c.dir;
        EXPECT_EQ(p.getState(), PS_IDLE);
        EXPECT_EQ(p.offsetX, 0);
        EXPECT_EQ(p.x, 3);
        EXPECT_EQ(p.y, 4);
    }
}

TEST_F(Player, HeldKeysAreTriedDownUpLeftRight) {
    const struct {
        std::vector<int> keys;
        std::vector<std::pair<int, int>> walls;
        PlayerState expected;
    } cases[] = {
        {{K_VK_DOWN, K_VK_RIGHT}, {}, PS_DOWN},
        {{K_VK_DOWN, K_VK_RIGHT}, {{2, 3}}, PS_RIGHT}, // blocked down gives way
        {{K_VK_UP, K_VK_LEFT}, {}, PS_UP},
        {{K_VK_LEFT, K_VK_RIGHT}, {}, PS_LEFT},
        {{K_VK_DOWN, K_VK_UP, K_VK_LEFT, K_VK_RIGHT}, {{2, 3}, {2, 1}}, PS_LEFT},
        {{K_VK_UP}, {{2, 1}}, PS_IDLE},
    };
    for (const auto& c : cases) {
        TestBoard b({"#####",
                     "#...#",
                     "#.@.#",
                     "#...#",
                     "#####"});
        for (auto w : c.walls) b.level().setTile(w.first, w.second, CTiles::TT_WALL_SMALL);
        for (int k : c.keys) ktest::setKey(k, true);
        b.tick();
        EXPECT_EQ(b.player().getState(), c.expected) << "case " << (&c - cases);
        // Key state outlives the board; without this the next case would start with these keys
        // still down.
        ktest::releaseAllKeys();
    }
}

TEST_F(Player, HeldKeyWalksSixteenTicksPerCellWithoutIdleTicks) {
    TestBoard b({"@........."});
    ktest::setKey(K_VK_RIGHT, true);
    // The first tick starts the step at offset 0, hence t - 1: tick 16 shows cell 0 with offset
    // 30, tick 17 cell 1 with offset 0 and the next step already running.
    for (int t = 1; t <= 49; t++) {
        b.tick();
        ASSERT_EQ(b.player().getState(), PS_RIGHT) << "tick " << t;
        EXPECT_EQ(b.player().x, (t - 1) / 16) << "tick " << t;
        EXPECT_EQ(b.player().offsetX, 2 * ((t - 1) % 16)) << "tick " << t;
    }
}

TEST_F(Player, GoToFieldSetsTheSpeedFromThePathLength) {
    // The speed is the number of path cells, start included, capped at 10: 5 steps give 6, 14
    // steps give 10. A step still takes sixteen ticks at any of these speeds.
    const struct { short tx; int speed; int steps; } cases[] = {
        {1, 2, 1}, {5, 6, 5}, {9, 10, 9}, {14, 10, 14}};
    for (const auto& c : cases) {
        TestBoard b({"@..............#"});
        b.map().findGoalsStart(b.game.get());
        ASSERT_TRUE(b.player().goToField(&b.board(), c.tx, 0)) << c.tx;
        EXPECT_EQ(b.player().getMovespeed(), c.speed);
        EXPECT_EQ(b.player().moveList.count(), c.steps);
        EXPECT_EQ(b.player().getState(), PS_MOUSE_RIGHT);
        // Busy now: a second click is refused.
        EXPECT_FALSE(b.player().goToField(&b.board(), 2, 0));
        // The steps run in path order with no idle tick between them.
        ticks(b, 16 * c.steps);
        EXPECT_EQ(b.player().x, c.tx - 1);
        b.tick();
        EXPECT_EQ(b.player().x, c.tx);
        EXPECT_EQ(b.player().getState(), PS_IDLE);
    }
}

// A refused walk must leave the queue empty, or the player would set off anyway.
TEST_F(Player, GoToFieldRefusesTheOwnCellAndUnreachableCells) {
    TestBoard b({"@..#.."});
    b.map().findGoalsStart(b.game.get());
    EXPECT_FALSE(b.player().goToField(&b.board(), 0, 0));
    EXPECT_EQ(b.player().moveList.count(), 0);
    EXPECT_FALSE(b.player().goToField(&b.board(), 5, 0));
    EXPECT_EQ(b.player().moveList.count(), 0);
}

TEST_F(Player, GoThruDoorQueuesOneStepTowardTheWing) {
    const struct { short code; PlayerState step; } cases[] = {
        {6, PS_MOUSE_UP}, {7, PS_MOUSE_RIGHT}, {8, PS_MOUSE_DOWN}, {9, PS_MOUSE_LEFT}};
    CPlayer p;
    for (const auto& c : cases) {
        p.moveList.addMove(PS_LEFT);
        p.goThruDoor(c.code);
        // The count is 1 although PS_LEFT was queued before: goThruDoor replaces the queue.
        EXPECT_EQ(p.moveList.count(), 1);
        EXPECT_EQ(p.getState(), c.step);
    }
    // Code 5 stands for no wing, so the state is still the one left by code 9, the last case.
    p.goThruDoor(5);
    EXPECT_EQ(p.getState(), PS_MOUSE_LEFT);
}
