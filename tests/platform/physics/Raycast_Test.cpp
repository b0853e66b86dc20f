#include "Physics_Fixture.h"

#include <cstring>
#include <random>

namespace
{
class Raycast_Test : public Physics_Fixture
{
};

TEST_F(Raycast_Test, Finds_The_Nearest_Collider_Ahead)
{
    Physics_World& w = World();
    w.Set_Layer_Names({"Default", "Crush_Object", "Ground"});
    Collider* near_car = Box("Near_Car", {0, 0.5f, 4}, {1, 1, 1});
    near_car->Object().Set_Layer(w.Layer_Index("Crush_Object"));
    Collider* far_house = Box("Far_House", {0, 0.5f, 10}, {2, 2, 2});
    far_house->Object().Set_Layer(w.Layer_Index("Crush_Object"));
    Collider* zone = Box("Zone", {0, 0.5f, 2}, {1, 1, 1}, true);
    Box("Ground", {0, -0.5f, 0}, {20, 1, 40})->Object().Set_Layer(w.Layer_Index("Ground"));

    Raycast_Hit hit;
    // No step has run: new colliders are found all the same.
    ASSERT_TRUE(w.Raycast({0, 0.5f, 0}, Vec3::Forward(), 50, ~0u, hit));
    EXPECT_EQ(hit.collider, zone);
    ASSERT_TRUE(w.Raycast({0, 0.5f, 0}, Vec3::Forward(), 50, ~0u, hit, false));
    EXPECT_EQ(hit.collider, near_car);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 3.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    // Not in the mask, beyond reach, or pointing nowhere: no hit.
    const uint32_t crush = w.Layer_Mask({"Crush_Object"});
    near_car->Object().Set_Layer(0);
    ASSERT_TRUE(w.Raycast({0, 0.5f, 0}, {0, 0, 2}, 50, crush, hit));
    EXPECT_EQ(hit.collider, far_house);
    EXPECT_FALSE(w.Raycast({0, 0.5f, 0}, Vec3::Forward(), 8, crush, hit));
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_FALSE(w.Raycast({0, 0.5f, 0}, Vec3::Zero(), 50, ~0u, hit));
    ASSERT_TRUE(w.Raycast({0, 3, 4}, Vec3::Down(), 10, w.Layer_Mask({"Ground"}), hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

TEST_F(Raycast_Test, Names_The_Part_Of_A_Body_That_Was_Hit)
{
    Game_Object* body = Make("Body", {0, 0, 0}, Body_Kind::Kinematic);
    Collider* parts[2];
    for (int i = 0; i < 2; ++i)
    {
        Game_Object* part = engine->Create_Object(i == 0 ? "Head" : "Chest", body);
        part->Get_Transform().Set_Local_Position({0, i == 0 ? 1.5f : 0.5f, 0});
        parts[i] = part->Add_Component<Sphere_Collider>();
        parts[i]->Object().Set_Layer(i == 0 ? 3 : 4);
    }
    Raycast_Hit hit;
    ASSERT_TRUE(World().Raycast({0, 5, 0}, Vec3::Down(), 10, ~0u, hit));
    EXPECT_EQ(hit.collider, parts[0]);
    ASSERT_TRUE(World().Raycast({0, 5, 0}, Vec3::Down(), 10, 1u << 4, hit));
    EXPECT_EQ(hit.collider, parts[1]);
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);

    // A body none of whose parts is in the mask is looked through, down to the ground; a part
    // moved into the mask is met at once.
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20})->Object().Set_Layer(5);
    ASSERT_TRUE(World().Raycast({0, 5, 0}, Vec3::Down(), 10, 1u << 5, hit));
    EXPECT_EQ(hit.collider->Object().Name(), "Ground");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    parts[1]->Object().Set_Layer(5);
    ASSERT_TRUE(World().Raycast({0, 5, 0}, Vec3::Down(), 10, 1u << 5, hit));
    EXPECT_EQ(hit.collider, parts[1]);
}
} // namespace

namespace
{
bool Same_Bits(Vec3 a, Vec3 b)
{
    return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

// Parallel rays cast together must answer what each would answer alone (Bullet's own ray test,
// through Raycast), bit for bit: the same collider, point, normal and distance.
TEST_F(Raycast_Test, Parallel_Rays_Answer_Exactly_As_One_By_One)
{
    Physics_World& w = World();
    w.Set_Layer_Names({"Default", "Foot", "Crush_Object", "Ragdoll"});
    std::mt19937 rng(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // A street: ground, props in rows on it (touching, overlapping, stacked, turned), a few
    // round ones, zones, props on a layer the probe skips, and a walker whose limbs move.
    Box("Ground", {0, -0.5f, 20}, {8, 1, 48});
    std::vector<Vec3> edges;
    for (int i = 0; i < 90; ++i)
    {
        const Vec3 size = {0.25f * float(1 + i % 4), 0.2f + 0.1f * float(i % 7), 0.5f};
        const Vec3 at = {float(i % 5) - 2.0f, size.y * 0.5f, 0.5f * float(i)};
        Box_Collider* b = Box("Prop_" + std::to_string(i), at, size);
        b->Object().Set_Layer(i % 9 == 4 ? 3 : 2);
        if (i % 6 == 0)
            b->Object().Get_Transform().Set_Rotation(Quat::Euler(0, 15.0f * float(i % 5), 0));
        if (i % 4 == 0)
            Box("Top_" + std::to_string(i), at + Vec3{0, size.y, 0}, size * 0.5f);
        // Twins in the very same place: a ray meets both at the same distance, and the first
        // one the walk comes to is the one hit.
        if (i % 8 == 1 || i % 8 == 3)
            Box("Twin_" + std::to_string(i), at, size)->Object().Set_Layer(b->Object().Layer());
        edges.push_back(at + Vec3{size.x * 0.5f, 0, size.z * 0.5f});
    }
    for (int i = 0; i < 12; ++i)
        Sphere("Ball_" + std::to_string(i), {uniform(-3, 3), 0.3f, uniform(0, 44)}, 0.3f);
    for (int i = 0; i < 8; ++i)
        Box("Zone_" + std::to_string(i), {uniform(-3, 3), 0.5f, uniform(0, 44)}, {1, 1, 1}, true);
    Game_Object* walker = Make("Walker", {0, 0.4f, 2}, Body_Kind::Kinematic);
    walker->Set_Layer(3);
    for (int i = 0; i < 3; ++i)
    {
        Game_Object* limb = engine->Create_Object("Limb_" + std::to_string(i), walker);
        limb->Get_Transform().Set_Local_Position({0.3f * float(i) - 0.3f, 0.2f * float(i), 0});
        limb->Set_Layer(i == 1 ? 2 : 3);
        limb->Add_Component<Box_Collider>()->Size = {0.2f, 0.4f, 0.2f};
    }
    Step();

    const uint32_t probe_mask = w.Layer_Mask({"Default", "Crush_Object"});
    int hits = 0, compared = 0;
    for (int batch = 0; batch < 400; ++batch)
    {
        if (batch % 20 == 0)
        {
            walker->Get_Transform().Set_Position({uniform(-2, 2), uniform(0, 1), uniform(0, 44)});
            Step();
        }
        // Mostly the landing probe's three rays straight down, some along prop edges, some in
        // any direction and of any count.
        const bool down = batch % 5 != 0;
        Vec3 foot = {uniform(-3, 3), uniform(0, 2), uniform(-1, 46)};
        if (batch % 7 == 0 || batch % 3 == 1)
        {
            const Vec3 e = edges[size_t(batch) % edges.size()];
            foot.x = e.x;
            foot.z = batch % 2 ? e.z : foot.z;
        }
        const size_t count = down ? 3 : 1 + size_t(batch) % 5;
        const Vec3 dir = down ? Vec3::Down() : Vec3{uniform(-1, 1), uniform(-1, 0.2f), uniform(-1, 1)};
        const float reach = down ? 8.0f : uniform(0.5f, 30);
        const uint32_t mask = batch % 3 ? probe_mask : ~0u;
        const bool triggers = batch % 4 == 0;
        std::vector<Vec3> origins;
        for (size_t i = 0; i < count; ++i)
            origins.push_back(down ? foot + Vec3{0, 4, -0.08f + 0.11f * float(i)}
                                   : foot + Vec3{uniform(-1, 1), 4, uniform(-1, 1)});
        std::vector<Raycast_Hit> together(count);
        w.Raycasts(origins.data(), count, dir, reach, mask, together.data(), triggers);
        for (size_t i = 0; i < count; ++i)
        {
            Raycast_Hit alone;
            const bool found = w.Raycast(origins[i], dir, reach, mask, alone, triggers);
            SCOPED_TRACE("batch " + std::to_string(batch) + " ray " + std::to_string(i));
            ASSERT_EQ(together[i].collider, alone.collider);
            EXPECT_EQ(found, alone.collider != nullptr);
            EXPECT_TRUE(Same_Bits(together[i].point, alone.point));
            EXPECT_TRUE(Same_Bits(together[i].normal, alone.normal));
            EXPECT_EQ(std::memcmp(&together[i].distance, &alone.distance, sizeof(float)), 0);
            hits += found;
            ++compared;
        }
    }
    // Most rays met something, and some did not.
    EXPECT_GT(hits, compared / 2);
    EXPECT_LT(hits, compared);

    // No direction or no reach: nothing, as with Raycast.
    Raycast_Hit none[2];
    const Vec3 two[2] = {{0, 4, 3}, {0, 4, 3.1f}};
    w.Raycasts(two, 2, Vec3::Zero(), 8, ~0u, none);
    EXPECT_EQ(none[0].collider, nullptr);
    w.Raycasts(two, 2, Vec3::Down(), 0, ~0u, none);
    EXPECT_EQ(none[1].collider, nullptr);
}
} // namespace
