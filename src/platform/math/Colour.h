/*
 * Plain colour value, opaque white by default; nothing here clamps, so channels outside 0..1 pass
 * through unchanged.
 */
#pragma once

// RGBA colour of four floats in 0..1.
struct Colour
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Colour() = default;
    constexpr Colour(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Colour White() { return {1, 1, 1, 1}; }
    static constexpr Colour Black() { return {0, 0, 0, 1}; }
    static constexpr Colour Clear() { return {0, 0, 0, 0}; }

    constexpr bool operator==(const Colour&) const = default;
    // t is not clamped: from Black to White, 1.5 gives 1.5 in r, g and b.
    static constexpr Colour Lerp(Colour x, Colour y, float t)
    {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};
