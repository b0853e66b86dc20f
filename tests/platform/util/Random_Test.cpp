/*
 * Tests the shared random generator in two ways: that a seed or a saved state gives an exactly
 * repeatable sequence, and that the values drawn have the right bounds and spread. The fixture
 * saves and restores the generator's state around each test. The statistical tests also fix their
 * seed, so their results do not vary from run to run.
 */
#include "platform/util/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace
{
// Leaves the shared generator as the test found it, for other tests in this binary.
class Random_Test : public ::testing::Test
{
protected:
    void SetUp() override { Saved = Random::Get_State(); }
    void TearDown() override { Random::Set_State(Saved); }
    Random::State Saved{};
};

// Mixes integer, float, sphere and rotation draws, four floats per round, so that a change in how
// many words any of them consumes shifts all that follow.
std::vector<float> Mixed_Draws(int count)
{
    std::vector<float> draws;
    for (int i = 0; i < count; ++i)
    {
        draws.push_back(static_cast<float>(Random::Range(-3, 17)));
        draws.push_back(Random::Range(-2.5f, 4.0f));
        draws.push_back(Random::Inside_Unit_Sphere().x);
        draws.push_back(Random::Rotation().w);
    }
    return draws;
}
} // namespace

TEST_F(Random_Test, Seeded_Sequences_Repeat_And_Match_The_Reference_Generator)
{
    // Pinned words of xoshiro128** seeded through splitmix32: scenario outputs depend on them,
    // on every platform.
    const std::vector<std::pair<uint32_t, std::vector<uint32_t>>> expected = {
        {1, {0x9190299eu, 0xc1017b27u, 0xe3af522fu, 0x7d71fb05u}},
        {7, {0x3bdc2220u, 0x8321a9efu, 0x72ec10e9u, 0x2c371094u}},
    };
    for (const auto& [seed, words] : expected)
    {
        Random::Seed(seed);
        for (uint32_t word : words)
            EXPECT_EQ(Random::Next_Uint(), word) << "seed " << seed;
    }

    Random::Seed(42);
    std::vector<float> first = Mixed_Draws(200);
    Random::Seed(42);
    EXPECT_EQ(Mixed_Draws(200), first);
    Random::Seed(43);
    EXPECT_NE(Mixed_Draws(200), first);
}

TEST_F(Random_Test, Saved_State_Resumes_The_Same_Sequence)
{
    Random::Seed(5);
    // Moves on from the fresh seed, so the saved state is one from the middle of a sequence.
    Random::Range(0, 100);
    Random::State state = Random::Get_State();
    std::vector<float> after = Mixed_Draws(50);
    Random::Set_State(state);
    EXPECT_EQ(Mixed_Draws(50), after);
}

TEST_F(Random_Test, Int_Range_Excludes_Max_And_Covers_Every_Value_Evenly)
{
    Random::Seed(11);
    struct Case
    {
        int min, max;
    };
    for (Case c : {Case{0, 1}, Case{0, 6}, Case{-5, 5}, Case{1000, 1003}})
    {
        std::vector<int> counts(c.max - c.min, 0);
        // Gives each value an expected count of 6000: the range 0..6 gets 36000 draws. The spread
        // of such a count is about 70, so the tolerance of 400 leaves ample room.
        const int draws = 6000 * (c.max - c.min);
        for (int i = 0; i < draws; ++i)
        {
            int r = Random::Range(c.min, c.max);
            ASSERT_GE(r, c.min);
            ASSERT_LT(r, c.max);
            // Shifts by the minimum so that negative ranges index from zero: -5 goes to slot 0.
            ++counts[r - c.min];
        }
        for (int n : counts)
            EXPECT_NEAR(n, 6000, 400) << "range " << c.min << ".." << c.max;
    }
}

TEST_F(Random_Test, Int_Range_Edges)
{
    Random::Seed(3);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
    EXPECT_EQ(Random::Range(-1, -7), -1);
    bool saw_negative = false, saw_positive = false;
    for (int i = 0; i < 200; ++i)
    {
        // The width of this range is 2^32 - 1, which does not fit in an int.
        int r = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(r, INT_MAX);
        saw_negative |= r < 0;
        saw_positive |= r > 0;
    }
    EXPECT_TRUE(saw_negative && saw_positive) << "the full span must not overflow";
}

TEST_F(Random_Test, Float_Range_And_Value_Stay_Inside_Inclusive_Bounds)
{
    Random::Seed(9);
    // Start at the opposite ends so that the draws pull them outward.
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 20000; ++i)
    {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        float r = Random::Range(0.8f, 1.2f);
        ASSERT_GE(r, 0.8f);
        ASSERT_LE(r, 1.2f);
    }
    // Bounds alone would also pass for a constant; these show that the draws come near both ends.
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST_F(Random_Test, Points_Fill_The_Unit_Sphere_And_Its_Surface)
{
    Random::Seed(21);
    const int n = 20000;
    double sphere_sum = 0;
    Vec3 sphere_mean, surface_mean, forward_mean;
    for (int i = 0; i < n; ++i)
    {
        Vec3 s = Random::Inside_Unit_Sphere();
        ASSERT_LE(s.Magnitude(), 1.0f);
        // Tells a uniform volume from a uniform radius, whose mean distance would be 0.5 instead
        // of 0.75.
        sphere_sum += s.Magnitude();
        sphere_mean += s / float(n);

        Vec3 o = Random::On_Unit_Sphere();
        ASSERT_NEAR(o.Magnitude(), 1.0f, 1e-5f);
        surface_mean += o / float(n);

        Quat q = Random::Rotation();
        ASSERT_NEAR(std::sqrt(Quat::Dot(q, q)), 1.0f, 1e-5f);
        // q and -q are the same rotation, and the generator returns the one whose w is not
        // negative.
        ASSERT_GE(q.w, 0.0f);
        forward_mean += (q * Vec3::Forward()) / float(n);
    }
    // Uniform over the volume: the mean distance from the centre is 3/4.
    EXPECT_NEAR(sphere_sum / n, 0.75, 0.01);
    // Opposite directions cancel out, so a mean far from zero would show a bias to one side.
    EXPECT_LT(sphere_mean.Magnitude(), 0.02f);
    EXPECT_LT(surface_mean.Magnitude(), 0.03f);
    // Uniform rotations point the forward axis everywhere alike.
    EXPECT_LT(forward_mean.Magnitude(), 0.03f);
}
