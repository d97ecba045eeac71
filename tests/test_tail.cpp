/*
 * Checks a tail that is drawn beside its body and shortens and grows along its length. Drawing is
 * judged by the picture operations that record() collects, as source and destination corners in
 * pixels. The animation is judged by running wiggle() frame by frame beside the same arithmetic
 * done in the test. Its choices come from std::rand, so a test seeds it, draws the numbers itself,
 * then seeds again with the same value before the first frame.
 */
#include <gtest/gtest.h>

#include "CTail.h"
#include "MovingFixture.h"

namespace {

TEST(Tail, DrawnWholeAtFullLengthAndShortenedTowardTheBody) {
    CGraphic* g = testGraphic();
    const struct {
        short sprite;
        float scale;
        ktest::Op op;
        float sx1, sy1, sx2, sy2;
        float dx1, dy1, dx2, dy2;
    } cases[] = {
        {2, 1, ktest::Op::BlitAlphaRect, 151, 220, 176, 232, 190, 169, 215, 181},
        {2, 0.5f, ktest::Op::StretchAlphaRect, 151, 220, 176, 232, 190, 169, 202.5f, 181},
        {0, 1, ktest::Op::BlitAlphaRect, 139, 208, 151, 234, 169, 136, 181, 162},
        {0, 0.5f, ktest::Op::StretchAlphaRect, 139, 208, 151, 234, 169, 149, 181, 162},
        {1, 0.5f, ktest::Op::StretchAlphaRect, 128, 208, 139, 234, 170, 190, 181, 203},
        {3, 0.5f, ktest::Op::StretchAlphaRect, 151.25f, 208, 176, 219.5f, 150.5f, 169, 163, 181},
    };
    // At half scale one edge stays put and the far end moves in: sprite 2 keeps its left edge at
    // 190 while the right one goes from 215 to 202.5, and sprite 0 keeps its bottom at 162 while
    // the top goes from 136 to 149.
    for (const auto& c : cases) {
        CTail tail;
        tail.scale = c.scale;
        auto d = record("tiles.png", [&] { tail.drawTail(g, 5, 5, 0, 0, c.sprite); });
        ASSERT_EQ(d.size(), 1u) << c.sprite;
        EXPECT_EQ(d[0].op, c.op) << c.sprite;
        EXPECT_EQ(d[0].sx1, c.sx1); EXPECT_EQ(d[0].sy1, c.sy1);
        EXPECT_EQ(d[0].sx2, c.sx2); EXPECT_EQ(d[0].sy2, c.sy2);
        EXPECT_FLOAT_EQ(d[0].dx1, c.dx1) << c.sprite;
        EXPECT_FLOAT_EQ(d[0].dy1, c.dy1) << c.sprite;
        EXPECT_FLOAT_EQ(d[0].dx2, c.dx2) << c.sprite;
        EXPECT_FLOAT_EQ(d[0].dy2, c.dy2) << c.sprite;
        EXPECT_EQ(d[0].angle, 0);
        EXPECT_EQ(d[0].blend, 1);
    }
    // The step's pixel offset moves the tail along.
    CTail tail;
    auto d = record("tiles.png", [&] { tail.drawTail(g, 5, 5, -6, 4, 2); });
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].dx1, 184);
    EXPECT_EQ(d[0].dy1, 173);
    for (short sprite : {-1, 4})
        EXPECT_TRUE(record("tiles.png", [&] { tail.drawTail(g, 5, 5, 0, 0, sprite); }).empty()) << sprite;
}

TEST(Tail, WiggleShrinksToItsLowestAndGrowsBack) {
    CTail tail;
    // Ten frames of pause, then the random choice; replay it from a known seed.
    unsigned seed = seedGiving(10, 7);
    std::srand(seed);
    // The first number picks the kind of pause, so it is dropped here to line r and p up with the
    // second and third.
    std::rand();
    int r = std::rand() % 25;
    int p = std::rand() % 100;
    // With r from 0 to 24 this lies between 0.85 and 0.61.
    float lowest = static_cast<float>(r) / -100.0f + 0.85f;
    float step = p < 30 ? -0.02f : (p < 70 ? -0.03f : -0.04f);
    std::srand(seed);
    for (int f = 0; f < 10; f++)
        tail.wiggle();
    EXPECT_EQ(tail.wait, 0);
    EXPECT_EQ(tail.lowest, lowest);
    EXPECT_EQ(tail.step, step);
    float s = 1;
    while (s > lowest) {
        tail.wiggle();
        s += step;
        EXPECT_FLOAT_EQ(tail.scale, s);
    }
    EXPECT_EQ(tail.step, -step); // turned at the first value at or below lowest
    while (s < 1) {
        tail.wiggle();
        s -= step;
    }
    // Compared with s, not 1: rounding may leave s just under 1 and cost one more step.
    EXPECT_FLOAT_EQ(tail.scale, s);
    EXPECT_EQ(tail.wait, 15);
}

TEST(Tail, AShortRandomPause) {
    CTail tail;
    unsigned seed = seedGiving(10, 3);
    std::srand(seed);
    std::rand();
    int pause = 20 + std::rand() % 30;
    std::srand(seed);
    for (int f = 0; f < 10; f++)
        tail.wiggle();
    EXPECT_EQ(tail.wait, pause);
    EXPECT_EQ(tail.scale, 1.0f);
    EXPECT_EQ(tail.step, 0.0f);
}

} // namespace
