#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

#include <array>
#include <cstdint>

// The shared pseudo-random generator. Our own generator (xoshiro128**) and our own mappings
// to ints and floats, so a seed gives the same sequence on every platform and compiler.
// Starts as if seeded with 1. Main thread only.
class Random
{
public:
    using State = std::array<uint32_t, 4>;

    static void Seed(uint32_t seed);
    static State Get_State();
    static void Set_State(const State& state);

    // Next raw 32 bits.
    static uint32_t Next_Uint();
    // min ≤ result < max_exclusive, uniform; min when max_exclusive ≤ min.
    static int Range(int min, int max_exclusive);
    // min ≤ result ≤ max_inclusive.
    static float Range(float min, float max_inclusive);
    // 0 ≤ result ≤ 1.
    static float Value();

    static Vec3 Inside_Unit_Sphere();
    static Vec3 On_Unit_Sphere();
    // A uniformly distributed rotation.
    static Quat Rotation();
};
