#pragma once
// Angles in degrees, two-dimensional vectors and byte packing.

class CMathFunctions {
public:
    static float math_sinus(int degrees);
    static float math_sinus(float degrees);
    static float math_cosinus(int degrees);
    static float math_cosinus(float degrees);
    static float math_max(float a, float b);
    static float math_min(float a, float b);
    static float math_lengthVector(float x, float y);
    static void math_normalizeVector(float& x, float& y);
    // Direction of (x, y) in degrees, counter-clockwise on the screen from the
    // positive x axis: -90 to 270, or 0 to 360 with positive.
    static float math_degreeOfVector(float x, float y, bool positive);
    static void math_unsignedShortToUChar(unsigned short value, unsigned char& low, unsigned char& high);
    static unsigned short math_UCharToUShort(unsigned char low, unsigned char high);

private:
    CMathFunctions() = delete;
};
