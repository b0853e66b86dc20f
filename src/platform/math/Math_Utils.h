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
constexpr float Lerp_Unclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
inline float Inverse_Lerp(float a, float b, float v)
{
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float Move_Towards(float current, float target, float max_delta)
{
    if (std::fabs(target - current) <= max_delta)
        return target;
    return current + (target > current ? max_delta : -max_delta);
}
inline bool Approximately(float a, float b)
{
    return std::fabs(a - b) < 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}
} // namespace Math_Utils
