/*
 * Steps the eyes through their life one doEye call per frame and checks state, timer, redness and
 * openness after the calls that matter. A painted board supplies the water they need, and the path
 * goes from waiting through fading in to open, then through closing and opening for a blink, and
 * at last back to waiting. Several tests set the fields by hand to start in the middle of that
 * path. The last test needs no board: it sets the fields that drawEyes reads and compares the
 * recorded draw calls.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "CEvilEyes.h"
#include "CPlayfield.h"
#include "MovingFixture.h"

namespace {

TEST(Eyes, NeverAppearWithoutWater) {
    CPlayfield board;
    paintBoard(board.level, {"....", ".BB.", "#..."});
    CEvilEyes& eyes = board.evilEyes;
    EXPECT_FALSE(eyes.inWater(&board));
    for (int f = 1; f <= 1000; f++) {
        eyes.doEye(&board);
        EXPECT_EQ(eyes.state, CEvilEyes::WAITING);
        EXPECT_FALSE(eyes.visible);
        // Frames 101, 202 and so on up to 909: a failed search sets the timer back to 100, so
        // searches lie 101 frames apart.
        if (f % 101 == 0) {
            EXPECT_EQ(eyes.timer, 100) << f; // searched again, found nothing
        }
    }
}

TEST(Eyes, AppearAtTheOnlyWaterCellAfter101Frames) {
    CPlayfield board;
    // With a single water cell the place is certain whatever the random numbers are. Column 4, row
    // 2 gives x = 1 + 4 * 32 = 129 and y = 10 + 2 * 32 = 74.
    paintBoard(board.level, {"....", "....", "....~"});
    CEvilEyes& eyes = board.evilEyes;
    for (int f = 1; f <= 100; f++)
        eyes.doEye(&board);
    EXPECT_EQ(eyes.state, CEvilEyes::WAITING);
    EXPECT_EQ(eyes.x, -100);
    eyes.doEye(&board);
    EXPECT_EQ(eyes.state, CEvilEyes::FADING_IN);
    EXPECT_EQ(eyes.x, 129);
    EXPECT_EQ(eyes.y, 74);
    // The frame that picks the place does not show the eyes yet; they become visible with the next
    // doEye.
    EXPECT_FALSE(eyes.visible);
    // Fading in takes 51 frames.
    for (int f = 1; f <= 50; f++) {
        eyes.doEye(&board);
        EXPECT_TRUE(eyes.visible);
        EXPECT_EQ(eyes.state, CEvilEyes::FADING_IN) << f;
    }
    eyes.doEye(&board);
    EXPECT_EQ(eyes.state, CEvilEyes::OPEN);
    EXPECT_EQ(eyes.red, 1.0f);
    // A sunk block dries the cell and hides them at once.
    board.level.setWater(4, 2, false);
    eyes.doEye(&board);
    EXPECT_FALSE(eyes.visible);
    eyes.init();
    EXPECT_EQ(eyes.x, -100);
    EXPECT_FALSE(eyes.inWater(&board));
}

// One appearance from fully faded in, with the blink choice k forced.
int blinksOfOneAppearance(int k) {
    CPlayfield board;
    paintBoard(board.level, {"~"});
    CEvilEyes& eyes = board.evilEyes;
    // The search is skipped here, so the position must be set to that of water cell (0, 0); eyes
    // over a dry cell would be hidden.
    eyes.x = 1;
    eyes.y = 10;
    eyes.state = CEvilEyes::FADING_IN;
    eyes.red = 0.99f;
    // Seeded directly before the doEye that ends the fade, because the blink choice is drawn in
    // that call.
    seedGiving(11, k);
    eyes.doEye(&board);
    EXPECT_EQ(eyes.state, CEvilEyes::OPEN);
    EXPECT_GE(eyes.timer, 50);
    EXPECT_LT(eyes.timer, 200);
    int closings = 0, frames = 0, prev = eyes.state;
    while (eyes.state != CEvilEyes::WAITING && frames < 2000) {
        eyes.doEye(&board);
        frames++;
        // Counts entries into CLOSING, not frames spent in it, so a closing that lasts ten frames
        // adds one.
        if (eyes.state == CEvilEyes::CLOSING && prev != CEvilEyes::CLOSING)
            closings++;
        prev = eyes.state;
    }
    EXPECT_EQ(eyes.state, CEvilEyes::WAITING);
    EXPECT_EQ(eyes.red, 0.0f);
    EXPECT_GE(eyes.timer, 150);
    EXPECT_LT(eyes.timer, 250);
    return closings;
}

TEST(Eyes, BlinkCountFromTheRandomChoice) {
    // Choices 2 and 3 are neighbours and pin the edge between no blink and one.
    EXPECT_EQ(blinksOfOneAppearance(2), 0);
    EXPECT_EQ(blinksOfOneAppearance(10), 3);
    EXPECT_EQ(blinksOfOneAppearance(3), 1);
    EXPECT_EQ(blinksOfOneAppearance(8), 2);
}

TEST(Eyes, ABlinkClosesAndOpensOverTenFramesEach) {
    CPlayfield board;
    paintBoard(board.level, {"~"});
    CEvilEyes& eyes = board.evilEyes;
    eyes.x = 1;
    eyes.y = 10;
    eyes.state = CEvilEyes::OPEN;
    // The timer runs out in the next doEye, and the blink is taken off the count as the closing
    // starts, not when it ends.
    eyes.timer = 1;
    eyes.blinks = 1;
    eyes.doEye(&board);
    EXPECT_EQ(eyes.state, CEvilEyes::CLOSING);
    EXPECT_EQ(eyes.blinks, 0);
    int f = 0;
    while (eyes.state == CEvilEyes::CLOSING && f < 100) {
        eyes.doEye(&board);
        f++;
    }
    EXPECT_EQ(f, 10);
    EXPECT_EQ(eyes.openness, 0.0f);
    f = 0;
    while (eyes.state == CEvilEyes::OPENING && f < 100) {
        eyes.doEye(&board);
        f++;
    }
    EXPECT_EQ(f, 10);
    EXPECT_EQ(eyes.openness, 1.0f);
    EXPECT_EQ(eyes.state, CEvilEyes::OPEN);
    // The wait after a blink is below 150 frames, while the first one after fading in may reach
    // 199.
    EXPECT_GE(eyes.timer, 50);
    EXPECT_LT(eyes.timer, 150);
}

TEST(Eyes, DrawnTintedRedAndSqueezedWhileBlinking) {
    CGraphic* g = testGraphic();
    CEvilEyes eyes;
    eyes.x = 129;
    eyes.y = 74;
    EXPECT_TRUE(record("tiles.png", [&] { eyes.drawEyes(g); }).empty()); // not visible
    eyes.visible = true;
    eyes.red = 0.5f;
    auto d = record("tiles.png", [&] { eyes.drawEyes(g); });
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].op, ktest::Op::BlitAlphaRect);
    EXPECT_EQ(d[0].sx1, 279); EXPECT_EQ(d[0].sy1, 208); EXPECT_EQ(d[0].sx2, 308); EXPECT_EQ(d[0].sy2, 218);
    EXPECT_EQ(d[0].dx1, 129); EXPECT_EQ(d[0].dy1, 74);
    EXPECT_FLOAT_EQ(d[0].r, 0.5f); EXPECT_EQ(d[0].g, 0); EXPECT_EQ(d[0].b, 0);

    // Half open, the height of 10 shrinks to 5 while the width stays 29. The top edge comes down
    // by 1.5 and the bottom edge up by 3.5, so the lids meet at y = 77, three pixels below the
    // top, and not in the middle at 79.
    eyes.openness = 0.5f;
    d = record("tiles.png", [&] { eyes.drawEyes(g); });
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].op, ktest::Op::StretchAlphaRect);
    EXPECT_FLOAT_EQ(d[0].dx1, 129); EXPECT_FLOAT_EQ(d[0].dy1, 75.5f);
    EXPECT_FLOAT_EQ(d[0].dx2, 158); EXPECT_FLOAT_EQ(d[0].dy2, 80.5f);
    EXPECT_EQ(d[0].cx, 0); EXPECT_EQ(d[0].cy, 7);

    // The tint is set back to white: the next draw of the picture is untinted.
    d = record("tiles.png", [&] { g->images.getImage(CImages::IMG_TILES)->blitAlphaRect(0, 0, 1, 1, 0, 0); });
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].r, 1); EXPECT_EQ(d[0].g, 1); EXPECT_EQ(d[0].b, 1);
}

} // namespace
