/*
 * Checks the static helpers of CMathFunctions against worked values: angles in degrees, sine and
 * cosine, maximum and minimum, vector length and packing of two bytes. The tests share no state
 * and can run in any order. Edge cases are pinned along with ordinary ones: the zero vector, equal
 * arguments and the ends of the 16-bit range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CMathFunctions.h"

using M = CMathFunctions;

// The y axis points down, so (0,-1) is 90 degrees. Without the positive flag, (-1,1) gives 225 but
// (1,1) gives -45, unlike atan2's range; the flag lifts negative results by 360, so -45 becomes
// 315.
TEST(Math, DegreeOfVector) {
    struct Case {
        float x, y;
        bool positive;
        float degrees;
    } cases[] = {
        {1, 0, false, 0},     {0, -1, false, 90},  {-1, 0, false, 180}, {0, 1, false, -90},
        {0, 1, true, 270},    {1, -1, false, 45},  {-1, -1, false, 135}, {-1, 1, false, 225},
        {1, 1, false, -45},   {1, 1, true, 315},   {2, 0, true, 0},     {-3, 0, true, 180},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(M::math_degreeOfVector(c.x, c.y, c.positive), c.degrees, 1e-3)
            << c.x << ", " << c.y << (c.positive ? " positive" : "");
    EXPECT_TRUE(std::isnan(M::math_degreeOfVector(0, 0, false)));
    EXPECT_TRUE(std::isnan(M::math_degreeOfVector(0, 0, true))); // and no endless loop
}

TEST(Math, SineCosineInDegrees) {
    EXPECT_NEAR(M::math_sinus(90), 1, 1e-6);
    EXPECT_NEAR(M::math_sinus(30.0f), 0.5f, 1e-6);
    EXPECT_NEAR(M::math_cosinus(180), -1, 1e-6);
    EXPECT_NEAR(M::math_cosinus(60.0f), 0.5f, 1e-6);
    EXPECT_NEAR(M::math_sinus(-90), -1, 1e-6);
}

TEST(Math, MaxMinTakeTheSecondWhenEqual) {
    EXPECT_EQ(M::math_max(3, 2), 3);
    EXPECT_EQ(M::math_max(2, 3), 3);
    EXPECT_EQ(M::math_min(2, 3), 2);
    EXPECT_EQ(M::math_min(3, 2), 2);
    // 0 and -0 compare equal: the sign tells which one came back.
    EXPECT_TRUE(std::signbit(M::math_max(0.0f, -0.0f)));
    EXPECT_FALSE(std::signbit(M::math_max(-0.0f, 0.0f)));
    EXPECT_TRUE(std::signbit(M::math_min(0.0f, -0.0f)));
    EXPECT_FALSE(std::signbit(M::math_min(-0.0f, 0.0f)));
}

TEST(Math, LengthAndNormalize) {
    EXPECT_FLOAT_EQ(M::math_lengthVector(3, -4), 5);
    float x = 3, y = 4;
    M::math_normalizeVector(x, y);
    EXPECT_FLOAT_EQ(x, 0.6f);
    EXPECT_FLOAT_EQ(y, 0.8f);
    // The zero vector has no direction and must stay as it is; dividing by its length would give
    // NaN, which equals nothing.
    x = 0, y = 0;
    M::math_normalizeVector(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(Math, BytePacking) {
    struct Case {
        unsigned short value;
        unsigned char low, high;
    } cases[] = {{258, 2, 1}, {0, 0, 0}, {255, 255, 0}, {256, 0, 1}, {65535, 255, 255}};
    for (const Case& c : cases) {
        // No case expects 7, so an output left unwritten shows up. The low byte comes first: 258
        // is 1 * 256 + 2, giving low 2 and high 1.
        unsigned char low = 7, high = 7;
        M::math_unsignedShortToUChar(c.value, low, high);
        EXPECT_EQ(low, c.low) << c.value;
        EXPECT_EQ(high, c.high) << c.value;
        EXPECT_EQ(M::math_UCharToUShort(c.low, c.high), c.value);
    }
}
