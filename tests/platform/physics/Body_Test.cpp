/*
 * Builds small scenes of rigid bodies, steps them 0.02 s at a time and compares where they end up
 * with hand-worked numbers. Body kind, gravity, velocity and joints are set between steps, and a
 * target given to Move_Position is reached by the Step that follows. Results are read back from
 * transforms and velocities, and in places from raycasts, which show where the collider itself is,
 * or from the trigger log. Scenes built after a Reset share nothing with the ones before it.
 */
#include "Physics_Fixture.h"

#include <cmath>

#include "platform/physics/Character_Joint.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"

namespace
{
class Body_Test : public Physics_Fixture
{
protected:
    // One unit thick and centred at -0.5, so its top face is y = 0 and a resting ball has its
    // centre at its own radius.
    Collider* Ground() { return Box("Ground", {0, -0.5f, 0}, {20, 1, 20}); }
};

TEST_F(Body_Test, Kinematic_Body_Follows_Move_Position_Without_Falling_Asleep)
{
    Collider* platform = Box("Platform", {0, 0, 0}, {1, 0.2f, 1}, false, Body_Kind::Kinematic);
    auto* rb = platform->Get_Component<Rigid_Body>();
    // The platform's front runs 0.5 ahead of its centre and the goal begins at z = 4.8, so they
    // meet near step 86. The run ends at z = 5, still inside, which is why the log holds enters
    // and no exits.
    Sphere("Goal", {0, 0, 5}, 0.2f, true);
    // Well past the time after which resting bodies go to sleep.
    Step(150);
    EXPECT_FALSE(rb->Is_Sleeping());
    EXPECT_TRUE(Take_Log().empty());

    for (int i = 1; i <= 100; ++i)
    {
        const Vec3 target{0, 0, 0.05f * float(i)};
        rb->Move_Position(target);
        Step();
        // Compared exactly, without a tolerance: a kinematic body has to stand on its target, not
        // be integrated towards it.
        ASSERT_EQ(rb->Get_Transform().Position(), target) << "step " << i;
    }
    EXPECT_NEAR(rb->Velocity().z, 0.05f / 0.02f, 1e-3f); // what it pushes others with
    // The side that entered the world first is told first.
    EXPECT_EQ(Take_Log(), (std::vector<std::string>{"Platform.Enter:Goal", "Goal.Enter:Platform"}));
    Raycast_Hit hit;
    // The last argument leaves triggers out. The goal's top at y = 0.2 would otherwise be met
    // before the platform's top at 0.1.
    ASSERT_TRUE(World().Raycast({0, 5, 5}, Vec3::Down(), 10, ~0u, hit, false));
    EXPECT_EQ(hit.collider, platform);
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-3f);
}

TEST_F(Body_Test, Dynamic_Body_Falls_Onto_The_Ground_Unless_Gravity_Is_Off)
{
    for (bool gravity : {true, false})
    {
        SCOPED_TRACE(gravity ? "gravity" : "no gravity");
        Reset();
        Ground();
        Collider* ball = Sphere("Ball", {0, 3, 0}, 0.25f, false, Body_Kind::Dynamic);
        auto* rb = ball->Get_Component<Rigid_Body>();
        rb->Use_Gravity = gravity;
        Step(25);
        // Half a second of free fall: 1.23 down.
        if (gravity)
        {
            EXPECT_NEAR(ball->Get_Transform().Position().y, 3 - 0.5f * 9.81f * 0.25f, 0.05f);
        }
        // Makes 3 s in all. The 2.75 down to the ground take about 0.75 s, and the rest is time to
        // settle.
        Step(125);
        EXPECT_NEAR(ball->Get_Transform().Position().y, gravity ? 0.25f : 3.0f, 0.02f);
        EXPECT_NEAR(ball->Get_Transform().Position().x, 0.0f, 1e-3f);
    }
}

TEST_F(Body_Test, Layer_Matrix_Lets_Bodies_Pass_Through)
{
    Physics_World& w = World();
    // The names come first because Layer_Index gives -1 for a name it does not know.
    w.Set_Layer_Names({"Default", "Ragdoll", "Ground"});
    w.Set_Layers_Collide(w.Layer_Index("Ragdoll"), w.Layer_Index("Ground"), false);
    Ground()->Object().Set_Layer(w.Layer_Index("Ground"));
    Collider* limb = Sphere("Limb", {-1, 1, 0}, 0.25f, false, Body_Kind::Dynamic);
    limb->Object().Set_Layer(w.Layer_Index("Ragdoll"));
    // The control: its layer is not in the switched-off pair, so it must still land on the same
    // ground the limb falls through.
    Collider* ball = Sphere("Ball", {1, 1, 0}, 0.25f, false, Body_Kind::Dynamic);
    Step(100);
    EXPECT_LT(limb->Get_Transform().Position().y, -5.0f);
    EXPECT_NEAR(ball->Get_Transform().Position().y, 0.25f, 0.02f);
}

TEST_F(Body_Test, Dynamic_Body_Jumps_Where_The_Game_Puts_It)
{
    Collider* ball = Sphere("Ball", {0, 3, 0}, 0.25f, false, Body_Kind::Dynamic);
    auto* rb = ball->Get_Component<Rigid_Body>();
    rb->Use_Gravity = false;
    rb->Set_Velocity({1, 0, 0});
    Step();
    // Written to the transform, not through the body. The next step has to start from here and
    // keep the velocity: 10 + 1 * 0.02 = 10.02.
    ball->Get_Transform().Set_Position({10, 3, 0});
    Step();
    EXPECT_NEAR(ball->Get_Transform().Position().x, 10.02f, 1e-3f); // moved on from the new place
}

TEST_F(Body_Test, Switched_Back_To_Kinematic_A_Body_Stops_And_Follows_Its_Object)
{
    Collider* box = Box("Box", {0, 5, 0}, {0.5f, 0.5f, 0.5f}, false, Body_Kind::Kinematic);
    auto* rb = box->Get_Component<Rigid_Body>();
    Step(10);
    EXPECT_FLOAT_EQ(box->Get_Transform().Position().y, 5.0f);
    rb->Set_Kinematic(false);
    // 0.2 s of falling is about 0.2 down, enough to be clearly under 4.9.
    Step(10);
    const float fallen = box->Get_Transform().Position().y;
    EXPECT_LT(fallen, 4.9f);
    rb->Set_Kinematic(true);
    Step(10);
    // Any fall speed kept through the switch would show here as further movement.
    EXPECT_FLOAT_EQ(box->Get_Transform().Position().y, fallen);
    rb->Move_Position({0, 7, 0});
    Step();
    Raycast_Hit hit;
    ASSERT_TRUE(World().Raycast({0, 10, 0}, Vec3::Down(), 20, ~0u, hit));
    // Half the box's height above 7. The ray proves that the collider went along with the
    // transform.
    EXPECT_NEAR(hit.point.y, 7.25f, 1e-3f);
}

// What a moving kinematic body hands on: the velocity of its motion, to a dynamic body it
// carries and to itself when it is let go.
TEST_F(Body_Test, Kinematic_Motion_Carries_A_Box_And_Goes_On_When_Let_Go)
{
    Collider* platform = Box("Platform", {0, 0, 0}, {4, 0.2f, 4}, false, Body_Kind::Kinematic);
    auto* carrier = platform->Get_Component<Rigid_Body>();
    // Placed exactly in contact: platform top 0.1 plus half the box, 0.25.
    Collider* box = Box("Box", {0, 0.35f, 0}, {0.5f, 0.5f, 0.5f}, false, Body_Kind::Dynamic);
    Step(20); // settled on the platform
    // 1 m/s along x, held by friction alone.
    for (int i = 1; i <= 50; ++i)
    {
        carrier->Move_Position({0.02f * float(i), 0, 0});
        Step();
    }
    EXPECT_GT(box->Get_Transform().Position().x, 0.5f);
    EXPECT_NEAR(carrier->Velocity().x, 1.0f, 1e-3f);
    // No new target is given, so the velocity must drop to zero and not keep its last value.
    Step(5);
    EXPECT_EQ(carrier->Velocity(), Vec3{}); // standing still again

    // Let go while moving, alone and without gravity: it goes on at the same speed.
    Reset();
    // The engine was replaced, so platform, carrier and box must not be used from here on.
    Collider* alone = Box("Alone", {0, 0, 0}, {1, 0.2f, 1}, false, Body_Kind::Kinematic);
    auto* rb = alone->Get_Component<Rigid_Body>();
    rb->Use_Gravity = false;
    for (int i = 1; i <= 5; ++i)
    {
        rb->Move_Position({0.02f * float(i), 0, 0});
        Step();
    }
    rb->Set_Kinematic(false);
    Step(10);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 0.02f);
    // Five guided steps lead to x = 0.1, then ten free ones at 1 m/s add 0.2.
    EXPECT_NEAR(alone->Get_Transform().Position().x, 0.3f, 0.01f);
}

// Links of 0.5 along x, each jointed to the one before at their shared end.
TEST_F(Body_Test, Ragdoll_Chain_Falls_And_Holds_Together)
{
    constexpr int k_Links = 5;
    constexpr float k_Length = 0.5f;
    for (bool nested : {false, true})
    {
        // Nested like a skeleton: every link a child of the one before.
        SCOPED_TRACE(nested ? "nested" : "flat");
        Reset();
        Ground();
        std::vector<Rigid_Body*> links;
        for (int i = 0; i < k_Links; ++i)
        {
            Game_Object* parent = nested && i > 0 ? &links.back()->Object() : nullptr;
            Game_Object* o = engine->Create_Object("Link_" + std::to_string(i), parent);
            // A world position, so both layouts start from the same places although nested links
            // have moving parents.
            o->Get_Transform().Set_Position({k_Length * float(i), 3, 0});
            auto* rb = o->Add_Component<Rigid_Body>();
            rb->Is_Kinematic = true;
            auto* capsule = o->Add_Component<Capsule_Collider>();
            capsule->Radius = 0.08f;
            capsule->Height = k_Length;
            capsule->Direction = Capsule_Collider::e_Direction::X_Axis;
            if (i > 0)
            {
                auto* joint = o->Add_Component<Character_Joint>();
                joint->Connected_Body = links.back();
                // In the link's own space, its left end. Link 2 at x = 1.0 gets the point 0.75,
                // which is the right end of link 1 at 0.5 + 0.25.
                joint->Anchor = {-k_Length * 0.5f, 0, 0};
            }
            // Added last, so that links.back() above still means the previous link.
            links.push_back(rb);
        }
        Step(10);
        for (Rigid_Body* rb : links)
            ASSERT_FLOAT_EQ(rb->Get_Transform().Position().y, 3.0f); // kinematic: held in place

        // The centres lie 0.25 to either side of their joint, so they are 0.5 apart when straight
        // and closer when bent. The tolerance admits a bend of roughly 50 degrees; more than that
        // fails just as a torn joint does.
        auto expect_held = [&](const char* when)
        {
            for (int i = 1; i < k_Links; ++i)
            {
                const float d = Vec3::Distance(links[i]->Get_Transform().Position(),
                                               links[i - 1]->Get_Transform().Position());
                EXPECT_NEAR(d, k_Length, 0.05f)
                    << when << ": links " << i - 1 << " and " << i << " came apart";
            }
        };
        for (Rigid_Body* rb : links)
            rb->Set_Kinematic(false);
        // 0.6 s of fall is about 1.77, which leaves the chain near y = 1.2, still clear of the
        // ground. If a nested link took on its parent's motion besides its own, it would drop
        // further at every level.
        Step(30);
        // Falling freely from rest the chain stays level, whatever its hierarchy.
        for (Rigid_Body* rb : links)
            EXPECT_NEAR(rb->Get_Transform().Position().y, links[0]->Get_Transform().Position().y, 0.02f);
        EXPECT_LT(links[0]->Get_Transform().Position().y, 2.0f);
        expect_held("falling fast");
        Step(70);
        for (int i = 0; i < k_Links; ++i)
        {
            const Vec3 p = links[i]->Get_Transform().Position();
            // A link lying flat has its centre near its radius, 0.08; the room up to 0.5 is for
            // links that lean on others.
            EXPECT_LT(p.y, 0.5f) << "link " << i << " did not fall";
            EXPECT_GT(p.y, 0.0f) << "link " << i << " went through the ground";
        }
        expect_held("on the ground");
    }
}

TEST_F(Body_Test, Joint_To_Nothing_Hangs_From_The_World)
{
    Game_Object* o = Make("Lamp", {1, 3, 0}, Body_Kind::Dynamic);
    o->Add_Component<Sphere_Collider>()->Radius = 0.1f;
    // Connected_Body is left unset, which pins the anchor to a fixed point of the world.
    auto* joint = o->Add_Component<Character_Joint>();
    joint->Anchor = {-1, 0, 0}; // the point (0, 3, 0) in the world
    // Opened wide so that the limits do not hold up the swing.
    joint->Swing_Limit = 180;
    joint->Twist_Limit = 180;
    Step(150);
    const Vec3 p = o->Get_Transform().Position();
    // The lamp may still be swinging, so the test asks for its distance from the pin and a drop of
    // at least 0.5, not for a resting place.
    EXPECT_NEAR(Vec3::Distance(p, {0, 3, 0}), 1.0f, 0.03f);
    EXPECT_LT(p.y, 2.5f); // swung down
}
} // namespace
