#include "Physics_Fixture.h"

#include "platform/scene/Game_Object.h"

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
// A street of static props, many more than share one Bullet object: every ray meets the prop it
// crosses, wherever along the street, before and after props move, grow or go.
TEST_F(Raycast_Test, Meets_Each_Prop_Along_A_Long_Street)
{
    Physics_World& w = World();
    constexpr int k_Props = 50;
    std::vector<Collider*> props;
    for (int i = 0; i < k_Props; ++i)
        props.push_back(Box("Prop_" + std::to_string(i), {0, 0.5f, 2.0f * i}, {0.5f, 1, 0.5f}));
    auto below = [&](Vec3 from) -> Collider*
    {
        Raycast_Hit hit;
        return w.Raycast(from, Vec3::Down(), 10, ~0u, hit) ? hit.collider : nullptr;
    };
    for (int i = 0; i < k_Props; ++i)
    {
        EXPECT_EQ(below({0, 5, 2.0f * i}), props[i]) << i;
        // Just inside its far corner, and in the gap after it.
        EXPECT_EQ(below({0.249f, 5, 2.0f * i + 0.249f}), props[i]) << i;
        EXPECT_EQ(below({0, 5, 2.0f * i + 1.0f}), nullptr) << i;
    }
    // Slanting down along the street from above its start: over the tops of the first half, into
    // the front of the first prop it reaches.
    Raycast_Hit hit;
    ASSERT_TRUE(w.Raycast({0, 1.5f, -1}, Vec3(0, -0.01f, 1), 200, ~0u, hit));
    EXPECT_EQ(hit.collider, props[25]);
    EXPECT_NEAR(hit.point.z, 49.75f, 0.01f);

    // Moved far past the street's end, grown, or gone: the rays follow at once and after a step.
    props[3]->Get_Transform().Set_Position({0, 0.5f, 300});
    props[20]->Get_Transform().Set_Local_Scale({4, 1, 4});
    props[40]->Object().Set_Active(false);
    for (int steps = 0; steps < 2; ++steps)
    {
        EXPECT_EQ(below({0, 5, 300}), props[3]);
        EXPECT_EQ(below({0, 5, 6}), nullptr);
        EXPECT_EQ(below({0, 5, 40.9f}), props[20]);
        EXPECT_EQ(below({0, 5, 80}), nullptr);
        EXPECT_EQ(below({0, 5, 82}), props[41]);
        Step();
    }
}
} // namespace
