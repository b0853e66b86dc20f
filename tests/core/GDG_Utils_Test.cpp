/*
 * Checks the list shuffle, the tag search and the rotation helpers of GDG_Utils. The shuffle tests
 * go through Shuffled, which shuffles the numbers 0 to n - 1, so the value of an entry is also the
 * position it started from. The tag search runs on a small object tree in a local Engine, and the
 * rotation test works on plain vectors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "core/GDG_Utils.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Random.h"

namespace
{
std::vector<int> Iota(int n)
{
    std::vector<int> v(size_t(n), 0);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

std::vector<int> Shuffled(int n, uint32_t seed)
{
    // Seeding right before the shuffle ties the result to n and the seed, so a failure can be
    // repeated from the seed in its message.
    Random::Seed(seed);
    std::vector<int> v = Iota(n);
    GDG_Utils::Shuffle_List(v);
    return v;
}
} // namespace

TEST(Shuffle_List, Short_Lists_Follow_Their_Fixed_Pattern)
{
    // Length 3 always swaps 0 and 2; length 6 swaps 4, 3, 2 with 0 in turn and keeps 1 and 5.
    for (uint32_t seed : {1u, 2u, 7u, 1234u, 99999u})
    {
        EXPECT_EQ(Shuffled(0, seed), Iota(0));
        EXPECT_EQ(Shuffled(1, seed), Iota(1));
        EXPECT_EQ(Shuffled(2, seed), Iota(2));
        EXPECT_EQ(Shuffled(3, seed), (std::vector<int>{2, 1, 0})) << "seed " << seed;
        EXPECT_EQ(Shuffled(6, seed), (std::vector<int>{2, 1, 3, 4, 0, 5})) << "seed " << seed;
    }
}

TEST(Shuffle_List, Eleven_Entries_Keep_Positions_1_And_10_And_Move_5)
{
    // A single seed may leave 5 where it was, so the flag gathers over all 200 seeds and is
    // checked after the loop.
    bool five_moved = false;
    for (uint32_t seed = 1; seed <= 200; ++seed)
    {
        const std::vector<int> v = Shuffled(11, seed);
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, Iota(11)) << "not a permutation, seed " << seed;
        EXPECT_EQ(v[1], 1) << "seed " << seed;
        EXPECT_EQ(v[10], 10) << "seed " << seed;
        five_moved |= v[5] != 5;
        // Positions 2 to 4 come last and only ever meet position 0.
        for (int entry : {2, 3, 4})
        {
            const auto at = std::find(v.begin(), v.end(), entry) - v.begin();
            EXPECT_TRUE(at == 0 || (at >= 2 && at <= 4))
                << "entry " << entry << " at " << at << ", seed " << seed;
        }
    }
    EXPECT_TRUE(five_moved) << "position 5 is a swap partner of positions 6 to 9";
}

TEST(GDG_Utils, Find_Objects_With_Tag_Walks_Descendants_In_Pre_Order)
{
    Engine engine;
    Game_Object* root = engine.Create_Object("Root");
    root->Set_Tag("Car");
    Game_Object* a = engine.Create_Object("A", root);
    Game_Object* a1 = engine.Create_Object("A1", a);
    Game_Object* b = engine.Create_Object("B", root);
    engine.Create_Object("C", root)->Set_Tag("Tree");
    for (Game_Object* o : {a, a1, b})
        o->Set_Tag("Car");
    // The root carries the tag too but is not expected: the search starts below it. A1 comes
    // before B because the subtree of A is finished first.
    EXPECT_EQ(GDG_Utils::FindObjectsWithTag(root, "Car"), (std::vector<Game_Object*>{a, a1, b}));
    EXPECT_TRUE(GDG_Utils::FindObjectsWithTag(root, "Sign").empty());
    EXPECT_TRUE(GDG_Utils::FindObjectsWithTag(nullptr, "Car").empty());
}

TEST(GDG_Utils, Rotate_Turns_Counter_Clockwise)
{
    const Vec2 r = GDG_Utils::Rotate(Vec2(1, 0), 90);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    // A quarter turn takes (0, 2) to (-2, 0); z takes no part, hence the exact comparison below.
    const Vec3 z = GDG_Utils::Rotate_Z(Vec3(0, 2, 5), 90);
    EXPECT_NEAR(z.x, -2.0f, 1e-6f);
    EXPECT_NEAR(z.y, 0.0f, 1e-6f);
    EXPECT_EQ(z.z, 5.0f);
}
