#include "platform/util/Random.h"

#include <cmath>

namespace
{
constexpr uint32_t Rotl(uint32_t x, int k)
{
    return (x << k) | (x >> (32 - k));
}

// splitmix32 spreads one seed word over the whole state, never all zero.
constexpr Random::State State_From_Seed(uint32_t seed)
{
    Random::State s{};
    uint32_t z = seed;
    for (uint32_t& word : s)
    {
        z += 0x9E3779B9u;
        uint32_t x = z;
        x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
        x = (x ^ (x >> 13)) * 0xC2B2AE35u;
        word = x ^ (x >> 16);
    }
    if (s[0] == 0 && s[1] == 0 && s[2] == 0 && s[3] == 0)
        s[0] = 1;
    return s;
}

Random::State g_State = State_From_Seed(1);

// Uniform in -1..1, for rejection sampling.
float Signed_Unit()
{
    return Random::Value() * 2.0f - 1.0f;
}
} // namespace

void Random::Seed(uint32_t seed)
{
    g_State = State_From_Seed(seed);
}

Random::State Random::Get_State()
{
    return g_State;
}

void Random::Set_State(const State& state)
{
    g_State = state;
    if (g_State[0] == 0 && g_State[1] == 0 && g_State[2] == 0 && g_State[3] == 0)
        g_State[0] = 1; // the all-zero state would repeat zero forever
}

uint32_t Random::Next_Uint()
{
    State& s = g_State;
    const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int min, int max_exclusive)
{
    if (max_exclusive <= min)
        return min;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max_exclusive) - min);
    // Lemire's multiply-and-reject: unbiased, integer-only.
    uint64_t m = static_cast<uint64_t>(Next_Uint()) * span;
    uint32_t low = static_cast<uint32_t>(m);
    if (low < span)
    {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold)
        {
            m = static_cast<uint64_t>(Next_Uint()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

float Random::Value()
{
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(Next_Uint() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max_inclusive)
{
    const float t = Value();
    if (t >= 1.0f)
        return max_inclusive; // exact end, whatever the rounding of the sum
    return min + (max_inclusive - min) * t;
}

Vec3 Random::Inside_Unit_Sphere()
{
    for (;;)
    {
        Vec3 p{Signed_Unit(), Signed_Unit(), Signed_Unit()};
        if (p.Sqr_Magnitude() <= 1.0f)
            return p;
    }
}

Vec3 Random::On_Unit_Sphere()
{
    // Normalising a point of the ball only needs sqrt, which is exact everywhere (sin and cos are not).
    for (;;)
    {
        Vec3 p = Inside_Unit_Sphere();
        float sq = p.Sqr_Magnitude();
        if (sq > 1e-6f)
            return p / std::sqrt(sq);
    }
}

Quat Random::Rotation()
{
    // A uniform point on the 4-sphere is a uniform rotation.
    for (;;)
    {
        float x = Signed_Unit(), y = Signed_Unit(), z = Signed_Unit(), w = Signed_Unit();
        float sq = x * x + y * y + z * z + w * w;
        if (sq > 1e-6f && sq <= 1.0f)
        {
            float inv = 1.0f / std::sqrt(sq);
            if (w < 0.0f)
                inv = -inv; // one of the two equal quaternions, w ≥ 0
            return {x * inv, y * inv, z * inv, w * inv};
        }
    }
}
