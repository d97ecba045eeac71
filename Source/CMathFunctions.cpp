/*
 * Works in degrees throughout, converting to or from radians only around the standard library
 * calls, and keeps no state. The two byte functions at the end are inverses of each other.
 */
#include "CMathFunctions.h"

#include <cmath>

namespace {
const float kDegToRad = 0.017453292f;
}

float CMathFunctions::math_sinus(int degrees) { return std::sin(static_cast<float>(degrees) * kDegToRad); }
float CMathFunctions::math_sinus(float degrees) { return std::sin(degrees * kDegToRad); }
float CMathFunctions::math_cosinus(int degrees) { return std::cos(static_cast<float>(degrees) * kDegToRad); }
float CMathFunctions::math_cosinus(float degrees) { return std::cos(degrees * kDegToRad); }

float CMathFunctions::math_max(float a, float b) { return a > b ? a : b; }
float CMathFunctions::math_min(float a, float b) { return a < b ? a : b; }

float CMathFunctions::math_lengthVector(float x, float y) { return std::sqrt(x * x + y * y); }

void CMathFunctions::math_normalizeVector(float& x, float& y) {
    const float len = math_lengthVector(x, y);
    // A zero vector stays (0, 0) instead of being divided by its zero length.
    if (len == 0) {
        x = 0;
        y = 0;
        return;
    }
    x /= len;
    y /= len;
}

float CMathFunctions::math_degreeOfVector(float x, float y, bool positive) {
    // Screen y grows downwards, so -y turns the angle counter-clockwise.
    float d = std::asin(-y / math_lengthVector(x, y)) / kDegToRad;
    // asin yields only -90 to 90, so a leftward vector is mirrored: (-1, 1) gives -45 first, then
    // 180 + 45 = 225.
    if (x < 0)
        d = 180 - d;
    if (positive)
        while (d < 0)
            d += 360;
    return d;
}

void CMathFunctions::math_unsignedShortToUChar(unsigned short value, unsigned char& low, unsigned char& high) {
    // 258 splits into low 2 and high 1, which math_UCharToUShort joins again as 1 * 256 + 2.
    low = static_cast<unsigned char>(value & 0xFF);
    high = static_cast<unsigned char>(value >> 8);
}

unsigned short CMathFunctions::math_UCharToUShort(unsigned char low, unsigned char high) {
    return static_cast<unsigned short>(high * 256 + low);
}
