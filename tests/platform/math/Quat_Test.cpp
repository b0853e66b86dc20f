#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/math/Quat.h"

namespace
{
// Within a few float roundings: the products may be fused into multiply-adds on some targets.
void Expect_Near(Vec3 a, Vec3 b, const char* what)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Rotations the engine's conventions fix: left-handed, y up, z forward, degrees.
TEST(Quat, Rotates_The_Axes_As_The_Conventions_Say)
{
    struct Case
    {
        const char* what;
        Quat q;
        Vec3 v, expected;
    } cases[] = {
        {"identity", Quat::Identity(), {1, 2, 3}, {1, 2, 3}},
        {"90 about y turns forward to right", Quat::Euler(0, 90, 0), Vec3::Forward(), Vec3::Right()},
        {"90 about x turns forward to down", Quat::Euler(90, 0, 0), Vec3::Forward(), Vec3::Down()},
        {"90 about z turns right to up", Quat::Euler(0, 0, 90), Vec3::Right(), Vec3::Up()},
        {"angle-axis as Euler", Quat::Angle_Axis(90, Vec3::Up()), Vec3::Forward(), Vec3::Right()},
        {"x before y: up to forward, then to right", Quat::Euler(90, 90, 0), Vec3::Up(), Vec3::Right()},
    };
    for (const Case& c : cases)
        Expect_Near(c.q * c.v, c.expected, c.what);
    // Euler order: the same as the three single turns composed y * x * z.
    const Quat e = Quat::Euler(30, -50, 70);
    const Quat composed = Quat::Euler(0, -50, 0) * Quat::Euler(30, 0, 0) * Quat::Euler(0, 0, 70);
    Expect_Near(e * Vec3{0.3f, -1.2f, 2.0f}, composed * Vec3{0.3f, -1.2f, 2.0f}, "Euler order");
}

// Angles read back as set, x reported as 0..90 or 270..360 and y, z in 0..360.
TEST(Quat, Euler_Angles_Read_Back_In_Their_Ranges)
{
    const struct
    {
        Vec3 set, read;
    } cases[] = {
        {{30, 40, 50}, {30, 40, 50}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{10, 370, -20}, {10, 10, 340}},
    };
    for (const auto& c : cases)
    {
        const Vec3 r = Quat::Euler(c.set).Euler_Angles();
        EXPECT_NEAR(r.x, c.read.x, 1e-2f) << c.set.x << " " << c.set.y << " " << c.set.z;
        EXPECT_NEAR(r.y, c.read.y, 1e-2f) << c.set.x << " " << c.set.y << " " << c.set.z;
        EXPECT_NEAR(r.z, c.read.z, 1e-2f) << c.set.x << " " << c.set.y << " " << c.set.z;
    }
}

// The product composes rotations (the right one first), the inverse undoes one, normalising
// keeps the direction and turns a degenerate quaternion into no rotation.
TEST(Quat, Products_Compose_And_Inverses_Undo)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(-360.0f, 360.0f), coord(-5.0f, 5.0f);
    for (int i = 0; i < 500; ++i)
    {
        const Quat a = Quat::Euler(angle(rng), angle(rng), angle(rng));
        const Quat b = Quat::Euler(angle(rng), angle(rng), angle(rng));
        const Vec3 v{coord(rng), coord(rng), coord(rng)};
        Expect_Near((a * b) * v, a * (b * v), "composition");
        Expect_Near(a.Inverse() * (a * v), v, "inverse");
        EXPECT_NEAR(std::fabs(Quat::Dot(a * a.Inverse(), Quat::Identity())), 1.0f, 1e-5f);
        const Quat scaled{a.x * 3.0f, a.y * 3.0f, a.z * 3.0f, a.w * 3.0f};
        EXPECT_NEAR(std::fabs(Quat::Dot(scaled.Normalized(), a)), 1.0f, 1e-5f);
        // The angle between two rotations does not depend on which comes first.
        EXPECT_NEAR(Quat::Angle(a, b), Quat::Angle(b, a), 1e-2f);
    }
    EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat::Identity());
    EXPECT_EQ(Quat(1e-20f, 0, 0, 0).Normalized(), Quat::Identity());
}
} // namespace
