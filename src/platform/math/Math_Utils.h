#pragma once

#include <algorithm>
#include <cmath>

// Small scalar helpers shared by the game.
namespace Math_Utils
{
constexpr float Deg_To_Rad = 0.017453292519943295f;
constexpr float Rad_To_Deg = 57.29577951308232f;

constexpr float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v)
{
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
} // namespace Math_Utils
