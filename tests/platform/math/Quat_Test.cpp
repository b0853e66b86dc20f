#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/math/Quat.h"

namespace
{
// The products written out component by component, one float operation at a time.
Quat Product_One_By_One(Quat a, Quat o)
{
    return {a.w * o.x + a.x * o.w + a.y * o.z - a.z * o.y, a.w * o.y - a.x * o.z + a.y * o.w + a.z * o.x,
            a.w * o.z + a.x * o.y - a.y * o.x + a.z * o.w, a.w * o.w - a.x * o.x - a.y * o.y - a.z * o.z};
}

Vec3 Rotated_One_By_One(Quat q, Vec3 v)
{
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vec3::Cross(u, t);
}

// Normalising written out: the squares summed left to right, then each component divided.
Quat Normalized_One_By_One(Quat q)
{
    const float m = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (m < 1e-8f)
        return Quat::Identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

template <class T> bool Same_Bits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Values of every kind a pose holds: unit quaternions, large and tiny values, signed zeros.
std::vector<float> Values(std::mt19937& rng)
{
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::vector<float> v{0.0f,
                         -0.0f,
                         1.0f,
                         -1.0f,
                         0.5f,
                         std::numeric_limits<float>::denorm_min(),
                         std::numeric_limits<float>::min(),
                         1e30f,
                         -1e30f};
    for (int i = 0; i < 200; ++i)
        v.push_back(unit(rng));
    for (int i = 0; i < 100; ++i)
        v.push_back(std::ldexp(unit(rng), exponent(rng)));
    return v;
}

// The products and normalising work on all components at once; each must round exactly as
// written out alone.
TEST(Quat_Products, Match_The_Component_By_Component_Arithmetic_Bit_For_Bit)
{
    std::mt19937 rng(7);
    const std::vector<float> values = Values(rng);
    std::uniform_int_distribution<size_t> pick(0, values.size() - 1);
    std::uniform_real_distribution<float> angle(-360.0f, 360.0f);
    auto random_quat = [&](bool unit)
    {
        if (unit)
            return Quat::Euler(angle(rng), angle(rng), angle(rng));
        return Quat{values[pick(rng)], values[pick(rng)], values[pick(rng)], values[pick(rng)]};
    };
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i)
    {
        const Quat a = random_quat(i % 2 == 0), b = random_quat(i % 3 == 0);
        const Vec3 v{values[pick(rng)], values[pick(rng)], values[pick(rng)]};
        const Quat q = a * b, q_ref = Product_One_By_One(a, b);
        const Vec3 r = a * v, r_ref = Rotated_One_By_One(a, v);
        // Normalising works on all lanes too; tiny, huge and unnormalised inputs included.
        if (!Same_Bits(q, q_ref) || !Same_Bits(r, r_ref) ||
            !Same_Bits(b.Normalized(), Normalized_One_By_One(b)) ||
            !Same_Bits(q.Normalized(), Normalized_One_By_One(q_ref)))
        {
            if (++mismatches <= 5)
                ADD_FAILURE() << "a " << a.x << " " << a.y << " " << a.z << " " << a.w << " b " << b.x << " "
                              << b.y << " " << b.z << " " << b.w << " v " << v.x << " " << v.y << " " << v.z;
        }
    }
    EXPECT_EQ(mismatches, 0);
}
} // namespace
