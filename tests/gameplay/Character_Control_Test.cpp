/*
 * Tests the walking character in two settings. The first group, on Walker_Fixture, presses,
 * releases and steps physics by hand and checks feet, pelvis, slides and the ragdoll against exact
 * numbers. The second group places the Player prefab in an engine set up like the game and records
 * the worst joint gap, leg stretch or body sway over many frames. Both follow the same cycle: a
 * press picks the other foot and carries it forward, a release lowers it, and the landing counts a
 * step or, on slippery ground, starts a slide.
 */
#include <gtest/gtest.h>

#include "Game_Content_Engine.h"

#include <algorithm>
#include <string>

#include "Walker_Fixture.h"
#include "gameplay/Body_Balancer.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Player_Follower.h"
#include "platform/physics/Character_Joint.h"
#include "platform/physics/Physics_World.h"
#include "platform/scene/Content_Settings.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"
#include "platform/util/Log_Capture.h"

namespace
{
using State = Character_Control::e_Foot_State;

// Matching at position 0 makes this a prefix test, so a message may go on with a varying amount.
bool Logged(const Log_Capture& log, const std::string& start)
{
    for (const std::string& t : log.Texts())
        if (t.rfind(start, 0) == 0)
            return true;
    return false;
}

class Character_Control_Test : public Walker_Fixture
{
};

TEST_F(Character_Control_Test, Presses_Alternate_Feet_Starting_With_The_Right_One)
{
    character->On_Pointer_Down({});
    EXPECT_EQ(character->Selected_Foot_Index, 1);
    EXPECT_EQ(character->Foot_State, State::Move_Forward);
    EXPECT_FALSE(Trigger_Live(left)); // blind while a foot is carried
    EXPECT_FALSE(Trigger_Live(right));
    // At 1.25 units a second, ten steps of 0.02 s carry the foot about 0.25.
    Physics_Steps(10);
    EXPECT_GT(Pos(right).z, 0.2f);
    EXPECT_FLOAT_EQ(Pos(left).z, 0.0f);

    Release_And_Land();
    EXPECT_TRUE(Trigger_Live(left));
    EXPECT_TRUE(Trigger_Live(right));
    EXPECT_EQ(steps, 1);

    character->On_Pointer_Down({});
    EXPECT_EQ(character->Selected_Foot_Index, 0);
    Physics_Steps(5);
    EXPECT_GT(Pos(left).z, 0.0f);
}

TEST_F(Character_Control_Test, A_Held_Foot_Hangs_At_A_Lead_Of_One_Until_Released)
{
    // A lead of 1 takes about 0.8 s, so after 3 s the foot has long been hanging.
    Hold_For(3.0f);
    EXPECT_EQ(character->Foot_State, State::Wait);
    EXPECT_TRUE(character->Foot_Active);
    const Vec3 hung = Pos(right);
    const float lead = hung.z - Pos(left).z;
    // The test runs before the move, so the last move may carry it one step's travel past 1.
    EXPECT_GE(lead, 1.0f);
    EXPECT_LT(lead, 1.0f + 1.25f * 0.02f + 1e-4f);
    // The foot rises by 0.3 for each unit travelled from its standing height of 0.06: a lead of 1
    // hangs at 0.36.
    EXPECT_NEAR(hung.y, 0.06f + 0.3f * lead, 1e-4f);
    EXPECT_FLOAT_EQ(hung.x, 0.0f); // well ahead: on the centre line

    character->On_Pointer_Down({}); // ignored while held
    Physics_Steps(10);
    EXPECT_EQ(Pos(right), hung);
    EXPECT_EQ(character->Selected_Foot_Index, 1);
    EXPECT_EQ(steps, 0);

    Release_And_Land();
    EXPECT_EQ(steps, 1);
    EXPECT_FLOAT_EQ(Pos(right).y, character->Foot_Min_Height);
    // Lowering changes the height alone; the foot lands at the depth where it hung.
    EXPECT_FLOAT_EQ(Pos(right).z, hung.z);

    // From one behind, the next step travels about 2 and rises about 0.6.
    Hold_For(1.7f);
    EXPECT_NEAR(Pos(left).z - Pos(right).z, 1.0f, 0.03f);
    EXPECT_NEAR(Pos(left).y, 0.06f + 0.6f, 0.03f);
}

TEST_F(Character_Control_Test, The_Release_Of_A_Press_Ignored_While_Lowering_Counts_Another_Step)
{
    Hold_For(0.4f);
    character->On_Pointer_Up({});
    Physics_Steps();
    ASSERT_EQ(character->Foot_State, State::Move_Downwarn);
    character->On_Pointer_Down({}); // the foot is still coming down
    EXPECT_EQ(character->Foot_State, State::Move_Downwarn);
    Physics_Steps(20);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(character->Foot_State, State::Wait);
    const float landed_z = Pos(right).z;

    // This release has no accepted press before it. The same foot is lowered again where it
    // stands: the index stays 1 and z does not change, yet the step count goes up.
    character->On_Pointer_Up({});
    Physics_Steps();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(character->Selected_Foot_Index, 1);
    EXPECT_FLOAT_EQ(Pos(right).z, landed_z);
}

TEST_F(Character_Control_Test, A_Brief_Tap_Still_Counts_A_Step)
{
    // One physics step of travel, about 0.025, is enough for a landing to count.
    Hold_For(0.02f);
    Release_And_Land();
    EXPECT_EQ(steps, 1);
    EXPECT_GT(Pos(right).z, 0.0f);
    EXPECT_LT(Pos(right).z, 0.05f);
}

TEST_F(Character_Control_Test, Slippery_Ground_Slides_The_Landed_Foot_By_Its_Lead_Clamped)
{
    struct Case
    {
        float lead;
        // A lead of 0.2 slides 0.4, between the limits; 0.5 is held to 0.6, and a foot landing 0.1
        // behind still slides the least amount, 0.15.
        float slide;
    } cases[] = {{0.5f, 0.6f}, {-0.1f, 0.15f}, {0.2f, 0.4f}};
    player->isSlipperyGroundLevel = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lead);
        const float other_z = Pos(left).z;
        // The foot is selected and placed by hand instead of being carried, so the lead is exact
        // when the release lowers it.
        character->Selected_Foot_Index = 1;
        right->Get_Transform().Set_Position({0.0f, 0.1f, other_z + c.lead});
        Log_Capture log;
        character->On_Pointer_Up({});
        Physics_Steps();
        ASSERT_EQ(character->Foot_State, State::Ice_Slide);
        EXPECT_NEAR(character->ice_Slide_Amount, c.slide, 1e-5f);
        EXPECT_TRUE(Logged(log, "ICE SLIDE OF : "));
        // At 2 units a second the longest slide, 0.6, takes about 15 steps; the cap of 100 just
        // prevents an endless loop.
        for (int i = 0; i < 100 && character->Foot_State == State::Ice_Slide; ++i)
            Physics_Steps();
        EXPECT_EQ(character->Foot_State, State::Wait);
        EXPECT_TRUE(Logged(log, "foot on ice stabilized"));
        const float slid = Pos(right).z - (other_z + c.lead);
        EXPECT_GE(slid, c.slide - 1e-4f);
        // The slide ends on the first step that reaches its length, so it may run over by one
        // step's travel, 0.04.
        EXPECT_LT(slid, c.slide + 2.0f * 0.02f);
        right->Get_Transform().Set_Position({0.08f, 0.06f, other_z});
    }
}

TEST_F(Character_Control_Test, A_Press_During_An_Ice_Slide_Leaves_The_Sliding_Foot_Where_It_Is)
{
    player->isSlipperyGroundLevel = true;
    Take_Step(0.6f);
    ASSERT_EQ(character->Foot_State, State::Ice_Slide);
    Physics_Steps(3);
    const float stopped_at = Pos(right).z;
    // The press ends the slide by taking up the other foot. The ratio is back at 0 afterwards, so
    // the next slide starts from its beginning.
    character->On_Pointer_Down({});
    EXPECT_EQ(character->Selected_Foot_Index, 0);
    Physics_Steps(5);
    EXPECT_FLOAT_EQ(Pos(right).z, stopped_at);
    EXPECT_FLOAT_EQ(character->ice_Slide_Ratio, 0.0f);
}

TEST_F(Character_Control_Test, Shoes_Raise_Feet_And_Pelvis)
{
    struct Case
    {
        bool shoes;
        float foot;
        float pelvis;
    } cases[] = {{true, 0.09f, 0.98f}, {false, 0.06f, 0.92f}};
    Physics_Steps(); // start-up: the player first stands the legs for the outfit she wears
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.shoes);
        // Lifts one foot off the ground so that the call has to place both, not merely shift them.
        right->Get_Transform().Set_Position({0.08f, 0.5f, Pos(left).z});
        character->UpdateLegsPosOnGround(c.shoes);
        EXPECT_FLOAT_EQ(Pos(left).y, c.foot);
        EXPECT_FLOAT_EQ(Pos(right).y, c.foot);
        EXPECT_FLOAT_EQ(character->Pelvis_Default_Height, c.pelvis);
        Physics_Steps(2); // feet together: the pelvis stands at its full height
        EXPECT_NEAR(Pos(pelvis).y, c.pelvis, 1e-5f);
        Take_Step(0.1f);
        EXPECT_FLOAT_EQ(Pos(right).y, c.foot); // a landed foot stands at the new height
    }
}

TEST_F(Character_Control_Test, Pelvis_Dips_With_The_Stride_And_Springs_To_The_Feet_Middle)
{
    character->UpdateLegsPosOnGround(false);
    right->Get_Transform().Set_Position({0.0f, 0.06f, 1.0f});
    Physics_Steps(2);
    // 0.36 x 0.381 + 0.92 x 0.619
    EXPECT_NEAR(Pos(pelvis).y, 0.7067f, 1e-3f);
    EXPECT_FLOAT_EQ(character->Pelvis_Target_Z, 0.5f);
    // The camera target takes the middle of the feet, 0.5, after two steps, while the pelvis is
    // still springing towards it; the camera does not swing with the pelvis.
    EXPECT_FLOAT_EQ(Pos(camera_target).z, 0.5f);

    float highest = 0.0f;
    for (int i = 0; i < 100; ++i)
    {
        Physics_Steps();
        highest = std::max(highest, Pos(pelvis).z);
    }
    EXPECT_GT(highest, 0.55f); // a spring overshoots the middle
    // Ten more seconds let the spring calm down before the resting place is checked.
    Physics_Steps(500);
    EXPECT_NEAR(Pos(pelvis).z, 0.5f, 0.01f);
}

TEST_F(Character_Control_Test, The_Moving_Foot_Swings_From_Its_Side_Onto_The_Centre_Line)
{
    character->On_Pointer_Down({});
    Physics_Steps();
    EXPECT_NEAR(Pos(right).x, 0.08f, 0.01f); // level with the other foot
    Physics_Steps(20);
    EXPECT_FLOAT_EQ(Pos(right).x, 0.0f);
    EXPECT_FLOAT_EQ(Pos(left).x, -0.08f); // the standing foot is not touched
}

TEST_F(Character_Control_Test, A_Failing_Slide_Pushes_The_Foot_On_The_Ground_With_The_Object_Riding_Along)
{
    Game_Object* sign = engine.Create_Object("Sign");
    sign->Get_Transform().Set_Position({0.0f, 0.0f, 0.9f});
    auto* crush = sign->Add_Component<Crush_Object>();
    crush->Fail = true;
    crush->Slide = true;
    crush->Slide_Amount = 0.4f;

    Hold_For(0.8f);
    character->On_Pointer_Up({});
    Physics_Steps();
    const Vec3 start = Pos(right);
    character->Fail_Slide_Foot(crush);
    character->Attach_Object(sign);
    // Measured after the attachment, so the check below shows whether the sign keeps this distance
    // for the whole slide.
    const float offset = Pos(sign).z - start.z;

    // The slide of 0.4 at 2.4 units a second takes under 0.2 s; running a full second also shows
    // that the foot stays put afterwards.
    for (int i = 0; i < 50; ++i)
        Physics_Steps();
    EXPECT_EQ(character->Foot_State, State::Fail_Slide);
    EXPECT_FLOAT_EQ(Pos(right).y, character->Foot_Min_Height);
    EXPECT_GE(Pos(right).z, start.z + 0.4f - 1e-4f);
    EXPECT_LT(Pos(right).z, start.z + 0.4f + 2.4f * 0.02f);
    EXPECT_NEAR(Pos(sign).z - Pos(right).z, offset, 1e-4f);
    EXPECT_EQ(steps, 0); // a failed step is not a step

    // Sliding into a second slick pushes on from where the foot stands, by that slick's length.
    const float second_start = Pos(right).z;
    crush->Slide_Amount = 0.3f;
    character->Fail_Slide_Foot(crush);
    Physics_Steps();
    // After one step the foot may have moved by one step's travel at most, which rules out a jump
    // to a position reckoned from the first slide's start.
    EXPECT_LT(Pos(right).z, second_start + 2.4f * 0.02f + 1e-4f);
    Physics_Steps(50);
    EXPECT_GE(Pos(right).z, second_start + 0.3f - 1e-4f);
    EXPECT_LT(Pos(right).z, second_start + 0.3f + 2.4f * 0.02f);
}

TEST_F(Character_Control_Test, The_Ragdoll_Hands_The_Body_To_Physics_And_Stops_Stepping)
{
    Physics_Steps(2);
    const Vec3 target = Pos(camera_target);
    character->Enable_Ragdoll();
    EXPECT_FALSE(solver->Enabled());
    EXPECT_FALSE(pelvis_body->Is_Kinematic);

    // A full press and release while she is a ragdoll must leave the feet and the step count
    // alone.
    character->On_Pointer_Down({});
    Physics_Steps(30);
    character->On_Pointer_Up({});
    Physics_Steps(30);
    EXPECT_EQ(steps, 0);
    EXPECT_FLOAT_EQ(Pos(right).z, 0.0f);
    EXPECT_LT(Pos(pelvis).y, 0.5f);        // falling freely
    EXPECT_EQ(Pos(camera_target), target); // nothing the cameras follow moves any more

    character->Disable_Ragdoll();
    EXPECT_TRUE(solver->Enabled());
    EXPECT_TRUE(pelvis_body->Is_Kinematic);
    EXPECT_FALSE(character->Ragdoll);
}
TEST_F(Character_Control_Test, Followers_Stay_On_The_Pelvis_And_On_The_Current_Players_Camera_Target)
{
    Game_Object* balancer = engine.Create_Object("Skirt");
    balancer->Add_Component<Body_Balancer>()->Body = pelvis_body;
    Game_Object* follower = engine.Create_Object("Confetti_Anchor");
    follower->Add_Component<Player_Follower>();
    // Turned so that the follower can be seen to copy the rotation as well as the position.
    camera_target->Get_Transform().Set_Euler_Angles({0.0f, 30.0f, 0.0f});

    // Checked in mid-stride, when the pelvis and camera target have left their starting places and
    // a follower that stood still would fail.
    Hold_For(0.6f);
    EXPECT_EQ(Pos(balancer), Pos(pelvis));
    EXPECT_EQ(Pos(follower), Pos(camera_target));
    EXPECT_NEAR(follower->Get_Transform().Euler_Angles().y, 30.0f, 1e-3f);

    // Without a player in the registry the follower stays where it was.
    GDG::Player_Control = nullptr;
    const Vec3 left_at = Pos(follower);
    Physics_Steps(10);
    EXPECT_EQ(Pos(follower), left_at);
    // The camera target has moved on in the same ten steps, so the follower's standing still is
    // not for want of movement.
    EXPECT_NE(Pos(camera_target), left_at);
}
} // namespace

namespace
{
// The game's own player template on an engine set up as the program sets it up, on a ground
// with a prop to trip over: what a player sees in a fall or a slide.
class Player_Template_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::Set_Quiet(true);
        std::string error;
        ASSERT_TRUE(Set_Up_As_The_Game(engine, error)) << error;
        Game_Object* ground = engine.Create_Object("Ground");
        // The box is 1 high, so its top lies at y = 0; along z it reaches from -20 to 60, which
        // leaves room for long walks.
        ground->Get_Transform().Set_Position({0.0f, -0.5f, 20.0f});
        ground->Add_Component<Box_Collider>()->Size = {10.0f, 1.0f, 80.0f};
    }
    // The registry entry, the content settings and the quiet flag outlive the fixture. Left as
    // they are, they would carry over into the next test, the first of them pointing at a player
    // whose engine is gone.
    void TearDown() override
    {
        GDG::Player_Control = nullptr;
        Content_Settings::Set_Current(Content_Settings{});
        Log::Set_Quiet(false);
    }

    // A prefab that cannot be loaded is recorded as a failure and gives null, so callers have to
    // check the result before using it.
    Game_Object* Place(const std::string& prefab, Vec3 at = {})
    {
        std::string error;
        Game_Object* t = engine.Get_Prefab(prefab, &error);
        EXPECT_NE(t, nullptr) << error;
        return t ? engine.Instantiate(*t, at, Quat{}, nullptr) : nullptr;
    }
    Character_Control* Place_Player()
    {
        Game_Object* o = Place("Player");
        if (!o)
            return nullptr;
        auto* pc = o->Get_Component<Player_Control>();
        GDG::Player_Control = pc;
        pc->Character_Control->Init(pc);
        return pc->Character_Control.Get();
    }
    // Each frame lasts exactly one fixed step, so a count of frames is also a count of physics
    // steps.
    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            engine.Run_Frame(engine.Fixed_Delta_Time());
    }
    void Land(Character_Control& cc)
    {
        cc.On_Pointer_Up({});
        // The state is tested before the first frame runs, so this relies on On_Pointer_Up having
        // already begun the lowering.
        for (int i = 0; i < 100 && cc.Foot_State == State::Move_Downwarn; ++i)
            Run(1);
    }

    Engine engine;
};

// A small repeatable sequence of its own, so the game's shared generator is left alone.
struct Random_Sequence
{
    explicit Random_Sequence(uint32_t seed) : state(seed) {}
    float Signed() // -1..1
    {
        // The unsigned product wraps round at 32 bits, which is well defined, so a seed gives the
        // same sequence on every platform.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly. Divided by 2^24 they lie in 0 to just under 1, so
        // the result reaches -1 but stays below 1; a value of 2^23 gives 0.
        return float(state >> 8) / float(1u << 24) * 2.0f - 1.0f;
    }
    uint32_t state;
};

// Where a joint holds its body to the other one, in the other body's frame, as the fall begins.
struct Joint_Hold
{
    Character_Joint* joint;
    Vec3 anchor_on_other;
    // Carries the stored point along with the other body's present pose and measures how far this
    // body's origin is from it. A joint that holds perfectly gives 0.
    float Gap() const
    {
        const Vec3 here = joint->Get_Transform().Position();
        return Vec3::Distance(here, joint->Connected_Body->Get_Transform().Transform_Point(anchor_on_other));
    }
};

TEST_F(Player_Template_Test, Her_Joints_Hold_Through_Two_Hundred_Falls)
{
    // Falls from every phase of a stride, onto pylons and into houses she stands in.
    Random_Sequence random(11);
    float worst = 0.0f;
    std::string worst_joint;
    for (int fall = 0; fall < 200; ++fall)
    {
        Character_Control* cc = Place_Player();
        ASSERT_NE(cc, nullptr);
        // Zero, one or two whole steps come first, so falls begin with either foot leading.
        for (int s = 0; s < fall % 3; ++s)
        {
            cc->On_Pointer_Down({});
            Run(80);
            Land(*cc);
        }
        const float z = cc->Foot_List[0]->Get_Transform().Position().z;
        // Odd falls get the pylon, even ones the house, 0.2 to 1.0 ahead of the left foot.
        Game_Object* prop =
            Place(fall % 2 ? "Power_Pylon" : "House", {0.0f, 0.0f, z + 0.6f + 0.4f * random.Signed()});
        cc->On_Pointer_Down({});
        // Gives ten different moments of the stride, from 10 to 73 steps in: fall 1 waits 17, fall
        // 9 waits 73, and fall 10 is back at 10.
        Run(10 + (fall * 7) % 70);
        // Every fifth fall starts with the foot set down; the others start while it is still
        // carried.
        if (fall % 5 == 0)
            Land(*cc);
        cc->Enable_Ragdoll();
        Run(1);
        std::vector<Joint_Hold> holds;
        for (Character_Joint* j : cc->Object().Get_Components_In_Children<Character_Joint>(true))
            holds.push_back({j, j->Connected_Body->Get_Transform().Inverse_Transform_Point(
                                    j->Get_Transform().Position())});
        // Guards the measurement: with no joints found, worst would stay 0 and the test would pass
        // without checking anything.
        ASSERT_EQ(holds.size(), 8u);
        for (int i = 0; i < 120; ++i)
        {
            Run(1);
            for (const Joint_Hold& h : holds)
                if (h.Gap() > worst)
                    worst = h.Gap(), worst_joint = h.joint->Object().Name();
        }
        // A body that stayed upright would show small gaps for the wrong reason, so each fall has
        // to bring the pelvis down.
        EXPECT_LT(cc->Pelvis->Get_Transform().Position().y, 0.6f) << "fall " << fall << " did not fall";
        engine.Destroy(&cc->Object());
        engine.Destroy(prop);
        // Gives the destroyed player and prop a frame to go before the next pair is placed.
        Run(1);
    }
    EXPECT_LT(worst, 0.065f) << "the " << worst_joint << " came " << worst << " off its joint";
}

TEST_F(Player_Template_Test, Her_Legs_Stay_On_Her_Feet_Without_Stretching_Over_Two_Hundred_Steps)
{
    Character_Control* cc = Place_Player();
    ASSERT_NE(cc, nullptr);
    auto solvers = cc->Pelvis->Get_Components_In_Children<Fabrik_Solver>(true);
    ASSERT_EQ(solvers.size(), 2u);
    // The chain lengths are taken before she walks and serve as the measure for stretching.
    std::vector<float> lengths;
    for (Fabrik_Solver* s : solvers)
        lengths.push_back(s->Chain_Length());
    float worst_gap = 0.0f, worst_stretch = 0.0f;
    auto check = [&]
    {
        // Adds up the distances between neighbouring joints and compares the sum with the leg's
        // starting length. Both worst values start at 0, so a leg that comes out shorter is not
        // counted. The gap runs from the last joint to the solver's target.
        for (size_t k = 0; k < solvers.size(); ++k)
        {
            const auto& joints = solvers[k]->Joints;
            float length = 0.0f;
            for (size_t i = 0; i + 1 < joints.size(); ++i)
                length += Vec3::Distance(joints[i]->Get_Transform().Position(),
                                         joints[i + 1]->Get_Transform().Position());
            worst_stretch = std::max(worst_stretch, length - lengths[k]);
            worst_gap = std::max(worst_gap, Vec3::Distance(joints.back()->Get_Transform().Position(),
                                                           solvers[k]->Target->Get_Transform().Position()));
        }
    };
    // Strides of every length a player takes, on dry ground and on ice, and the slide of a
    // failing step. (Taps far shorter than a stride on ice slide the front foot on and on, past
    // where any leg reaches; play does not do that.)
    Random_Sequence random(5);
    for (int step = 0; step < 200; ++step)
    {
        cc->Player_Control->isSlipperyGroundLevel = step % 2 == 1;
        cc->On_Pointer_Down({});
        // The random part lies between 0 and just under 1, so a press is held for 20 to 89 steps.
        const int hold = 20 + int(70.0f * (0.5f + 0.5f * random.Signed()));
        // Checked after each physics step, as a stretch may last for a single frame in the middle
        // of a stride.
        for (int i = 0; i < hold; ++i)
            Run(1), check();
        cc->On_Pointer_Up({});
        for (int i = 0; i < 40; ++i)
            Run(1), check();
    }
    Crush_Object oil;
    oil.Slide_Amount = 0.6f;
    cc->Player_Control->isSlipperyGroundLevel = false;
    cc->On_Pointer_Down({});
    Run(90);
    cc->On_Pointer_Up({});
    // Three steps into the lowering, the failing slide takes over a foot that is still on its way
    // down.
    Run(3);
    cc->Fail_Slide_Foot(&oil);
    for (int i = 0; i < 100; ++i)
        Run(1), check();
    EXPECT_LT(worst_stretch, 1e-3f);
    EXPECT_LT(worst_gap, 0.02f) << "a shoe came off its leg";
}
} // namespace

namespace
{
TEST_F(Player_Template_Test, Her_Body_Settles_On_Her_Feet_Within_Half_A_Second_Of_A_Landing)
{
    Character_Control* cc = Place_Player();
    ASSERT_NE(cc, nullptr);
    Game_Object* torso = cc->Pelvis->Find_Child("Torso");
    ASSERT_NE(torso, nullptr);
    Run(5);
    // Taken while she stands still: the torso need not sit exactly above the pelvis, so its usual
    // offset is added to the middle of the feet below.
    const float torso_on_pelvis =
        torso->Get_Transform().Position().z - cc->Pelvis->Get_Transform().Position().z;
    for (int step = 0; step < 4; ++step)
    {
        SCOPED_TRACE(step);
        cc->On_Pointer_Down({});
        Run(80);
        Land(*cc);
        Run(20); // 0.4 s
        // The body the player sees stands still over the feet's middle...
        const float middle = cc->Pelvis_Target_Z + torso_on_pelvis;
        // A further second is watched frame by frame, so a body that merely passes through the
        // middle while swaying does not count as settled.
        for (int i = 0; i < 50; ++i)
        {
            Run(1);
            EXPECT_NEAR(torso->Get_Transform().Position().z, middle, 0.01f) << "frame " << i;
        }
    }
    // ...while the pelvis under it still swings on its spring, as the steps are counted by it.
    cc->On_Pointer_Down({});
    Run(80);
    Land(*cc);
    // Measured straight from the landing, without the 0.4 s wait. A pelvis that did not swing
    // would make the steady torso above prove nothing.
    float swing = 0.0f;
    for (int i = 0; i < 50; ++i)
    {
        Run(1);
        swing = std::max(swing, std::fabs(cc->Pelvis->Get_Transform().Position().z - cc->Pelvis_Target_Z));
    }
    EXPECT_GT(swing, 0.02f);
}
} // namespace
