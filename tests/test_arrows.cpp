/*
 * Checks where arrows for blocks and doors are placed, how many the list holds and when they
 * appear. In a frame the list is emptied, refilled through the add methods and then drawn. The
 * wait before arrows show is kept apart from the list and runs on over the frames, so emptying the
 * list does not restart it; drawing an empty list does.
 */
#include <gtest/gtest.h>

#include "CArrowHelper.h"
#include "MovingFixture.h"

namespace {

// The corners are cells of 32 px and both belong to the block, so the arrow's place is the sum of
// the two corners times 16. Cells (4,6) to (5,7) give x = 9 * 16 = 144 and y = 13 * 16 = 208.
TEST(Arrows, BlockArrowsSitOverTheBlocksMiddle) {
    const struct {
        short code;
        int x1, y1, x2, y2;
        CArrowHelper::ArrowType type;
        short x, y;
    } cases[] = {
        {3, 3, 4, 3, 4, CArrowHelper::ARROW_UP, 96, 128},
        {5, 4, 6, 5, 7, CArrowHelper::ARROW_DOWN, 144, 208},
        {2, 2, 2, 4, 2, CArrowHelper::ARROW_LEFT, 96, 64},
        {4, 0, 0, 0, 3, CArrowHelper::ARROW_RIGHT, 0, 48},
    };
    for (const auto& c : cases) {
        CArrowHelper a;
        ASSERT_TRUE(a.addArrowBlock(c.code, c.x1, c.y1, c.x2, c.y2));
        ASSERT_EQ(a.count, 1);
        EXPECT_EQ(a.type[0], c.type);
        EXPECT_EQ(a.x[0], c.x);
        EXPECT_EQ(a.y[0], c.y);
        EXPECT_EQ(a.alpha[0], 1.0f);
    }
    CArrowHelper a;
    // Only codes 2 to 5 stand for a direction. Others, on both sides of that range, are refused
    // and add nothing.
    for (short code : {0, 1, 6, 9})
        EXPECT_FALSE(a.addArrowBlock(code, 1, 1, 1, 1)) << code;
    EXPECT_EQ(a.count, 0);
}

TEST(Arrows, DoorArrowOnTheWingsCell) {
    CArrowHelper a;
    ASSERT_TRUE(a.addArrowDoor(CArrowHelper::ARROW_LEFT, 7, 9, 0.25f));
    EXPECT_EQ(a.type[0], CArrowHelper::ARROW_LEFT);
    EXPECT_EQ(a.x[0], 224);
    EXPECT_EQ(a.y[0], 288);
    // The 0.25 passed in does not become the alpha: a door arrow is opaque, like a block's.
    EXPECT_EQ(a.alpha[0], 1.0f);
}

TEST(Arrows, HoldsAtMostEight) {
    CArrowHelper a;
    for (int i = 0; i < 8; i++)
        EXPECT_TRUE(a.addArrow(CArrowHelper::ARROW_UP, static_cast<short>(i), 0, 1));
    // A ninth arrow is refused whichever method adds it, and the eighth stays untouched.
    EXPECT_FALSE(a.addArrow(CArrowHelper::ARROW_DOWN, 100, 100, 1));
    EXPECT_FALSE(a.addArrowDoor(CArrowHelper::ARROW_DOWN, 1, 1, 1));
    EXPECT_EQ(a.count, 8);
    EXPECT_EQ(a.x[7], 7);
    EXPECT_EQ(a.type[7], CArrowHelper::ARROW_UP);
    a.resetArrows();
    EXPECT_EQ(a.count, 0);
    EXPECT_TRUE(a.addArrow(CArrowHelper::ARROW_DOWN, 1, 1, 1));
}

// One play frame: the list refilled, then drawn.
std::vector<ktest::DrawCall> frame(CArrowHelper& a, bool withArrows) {
    a.resetArrows();
    if (withArrows) {
        a.addArrowBlock(3, 3, 4, 3, 4);
        a.addArrowDoor(CArrowHelper::ARROW_LEFT, 7, 9, 0);
        a.addArrowBlock(4, 0, 0, 0, 0);
        a.addArrowBlock(5, 0, 0, 0, 0);
        a.addArrow(CArrowHelper::ARROW_DOWN, 300, 300, 0.5f); // only opaque arrows show
    }
    return record("tiles.png", [&] { a.drawArrows(testGraphic()); });
}

TEST(Arrows, ShowAfterTenFramesOfTheSameSituation) {
    testGraphic();
    CArrowHelper a;
    // The first ten frames draw nothing and the eleventh shows the arrows.
    for (int f = 1; f <= 10; f++)
        EXPECT_TRUE(frame(a, true).empty()) << f;
    auto d = frame(a, true);
    // Five arrows were added, but the one with alpha 0.5 is left out. The rest are drawn in the
    // order they were added.
    ASSERT_EQ(d.size(), 4u);
    const float sx[] = {32, 96, 64, 0}; // up, left, right, down
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(d[i].sx1, sx[i]);
        EXPECT_EQ(d[i].sy1, 96);
        EXPECT_EQ(d[i].sx2, sx[i] + 32);
        EXPECT_EQ(d[i].sy2, 128);
        EXPECT_EQ(d[i].op, ktest::Op::BlitAlphaRect);
    }
    EXPECT_EQ(d[0].dx1, 96); EXPECT_EQ(d[0].dy1, 128);
    EXPECT_EQ(d[1].dx1, 224); EXPECT_EQ(d[1].dy1, 288);
    EXPECT_EQ(frame(a, true).size(), 4u);

    // One frame without arrows (a step away, a menu) starts the wait again.
    EXPECT_TRUE(frame(a, false).empty());
    // The wait is back at its full 10 right after the empty frame, so ten more frames stay blank.
    EXPECT_EQ(a.delay, 10);
    for (int f = 1; f <= 10; f++)
        EXPECT_TRUE(frame(a, true).empty()) << f;
    EXPECT_EQ(frame(a, true).size(), 4u);
}

} // namespace
