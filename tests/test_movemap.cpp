#include <gtest/gtest.h>

#include "BoardFixture.h"

using Rows = std::vector<std::string>;

TEST(MoveMap, FloodFillReachesFloorAndExitAndGoesOnThroughTheExit) {
    TestBoard b({"@.E.#.",
                 "~~#..#"});
    b.map().findGoalsStart(b.game.get());
    // The player's own cell is 0; water, walls and the cut-off corner stop
    // the fill; the floor behind the exit is reached across it.
    EXPECT_EQ(b.codes(6, 2), (Rows{"011100",
                                   "000110"}));
}

TEST(MoveMap, EmptyWhileThePlayerMovesOrABlockSlides) {
    TestBoard b({"@...."});
    b.player().moveList.addMove(PS_RIGHT);
    b.map().findGoalsStart(b.game.get());
    EXPECT_EQ(b.codes(5, 1), (Rows{"00000"}));

    b.player().moveList.clearMoves();
    b.board().moveBlock.startMove(3, 0, 3, 0, PS_RIGHT);
    b.map().findGoalsStart(b.game.get());
    EXPECT_EQ(b.codes(5, 1), (Rows{"00000"}));

    b.board().moveBlock.init();
    b.map().findGoalsStart(b.game.get());
    EXPECT_EQ(b.codes(5, 1), (Rows{"01111"}));
}

TEST(MoveMap, BlocksAroundThePlayerGetTheCodeOfTheirPushDirection) {
    TestBoard b({".......",
                 ".......",
                 "...B...",
                 "..B@[].",
                 "...W...",
                 "......."});
    b.map().findGoalsStart(b.game.get());
    // Up 3, left 2, right 4 on both cells of the two-cell block; the block
    // standing on water below cannot be pushed from this side.
    EXPECT_EQ(b.codes(7, 6), (Rows{"0000000",
                                   "0000000",
                                   "0003000",
                                   "0020440",
                                   "0000000",
                                   "0000000"}));
}

TEST(MoveMap, PushHowFarStopsWhereThePlayerWouldEnterWater) {
    struct Case {
        const char* row;
        short expected;
    } cases[] = {
        {"@B...#", 3}, // three free lines
        {"@B.~.#", 2}, // water counts as free for the block, not for the player
        {"@B~..#", 1},
        {"@W...#", 0}, // the block itself stands on water
        {"@B#", 0},    // blocked at once
        {"@BB..", 0},  // another block ahead
    };
    for (const Case& c : cases) {
        TestBoard b({c.row});
        EXPECT_EQ(b.map().pushHowFar(1, 0, PS_RIGHT, b.game.get()), c.expected) << c.row;
    }
}

TEST(MoveMap, CellAccessOffTheBoardIsHarmless) {
    TestBoard b({"@"});
    CMoveMap& m = b.map();
    m.setMove(-1, 0, 5);
    m.setMove(20, 14, 5);
    m.setMove(0, 15, 5);
    EXPECT_EQ(m.getMove(-1, 0), 0);
    EXPECT_EQ(m.getMove(20, 14), 0);
    m.setMove(19, 14, 7);
    EXPECT_EQ(m.getMove(19, 14), 7);
    EXPECT_EQ(m.moveCode[299], 7);
    m.setTransparent(19, 14);
    EXPECT_EQ(m.isTransparent(19, 14), 1);
    // Keeping the moves clears only the see-through flags.
    m.clearMoveMap(true);
    EXPECT_EQ(m.getMove(19, 14), 7);
    EXPECT_EQ(m.isTransparent(19, 14), 0);
    m.clearMoveMap(false);
    EXPECT_EQ(m.getMove(19, 14), 0);
}
