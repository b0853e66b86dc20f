#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Walker_Fixture.h"
#include "gameplay/Body_Balancer.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Player_Follower.h"
#include "platform/util/Log_Capture.h"

namespace
{
using State = Character_Control::e_Foot_State;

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
    Hold_For(3.0f);
    EXPECT_EQ(character->Foot_State, State::Wait);
    EXPECT_TRUE(character->Foot_Active);
    const Vec3 hung = Pos(right);
    const float lead = hung.z - Pos(left).z;
    // The test runs before the move, so the last move may carry it one step's travel past 1.
    EXPECT_GE(lead, 1.0f);
    EXPECT_LT(lead, 1.0f + 1.25f * 0.02f + 1e-4f);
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

    character->On_Pointer_Up({});
    Physics_Steps();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(character->Selected_Foot_Index, 1);
    EXPECT_FLOAT_EQ(Pos(right).z, landed_z);
}

TEST_F(Character_Control_Test, A_Brief_Tap_Still_Counts_A_Step)
{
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
        float slide;
    } cases[] = {{0.5f, 0.6f}, {-0.1f, 0.15f}, {0.2f, 0.4f}};
    player->isSlipperyGroundLevel = true;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lead);
        const float other_z = Pos(left).z;
        character->Selected_Foot_Index = 1;
        right->Get_Transform().Set_Position({0.0f, 0.1f, other_z + c.lead});
        Log_Capture log;
        character->On_Pointer_Up({});
        Physics_Steps();
        ASSERT_EQ(character->Foot_State, State::Ice_Slide);
        EXPECT_NEAR(character->ice_Slide_Amount, c.slide, 1e-5f);
        EXPECT_TRUE(Logged(log, "ICE SLIDE OF : "));
        for (int i = 0; i < 100 && character->Foot_State == State::Ice_Slide; ++i)
            Physics_Steps();
        EXPECT_EQ(character->Foot_State, State::Wait);
        EXPECT_TRUE(Logged(log, "foot on ice stabilized"));
        const float slid = Pos(right).z - (other_z + c.lead);
        EXPECT_GE(slid, c.slide - 1e-4f);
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
    EXPECT_FLOAT_EQ(Pos(camera_target).z, 0.5f);

    float highest = 0.0f;
    for (int i = 0; i < 100; ++i)
    {
        Physics_Steps();
        highest = std::max(highest, Pos(pelvis).z);
    }
    EXPECT_GT(highest, 0.55f); // a spring overshoots the middle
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
    const float offset = Pos(sign).z - start.z;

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
    camera_target->Get_Transform().Set_Euler_Angles({0.0f, 30.0f, 0.0f});

    Hold_For(0.6f);
    EXPECT_EQ(Pos(balancer), Pos(pelvis));
    EXPECT_EQ(Pos(follower), Pos(camera_target));
    EXPECT_NEAR(follower->Get_Transform().Euler_Angles().y, 30.0f, 1e-3f);

    // Without a player in the registry the follower stays where it was.
    GDG::Player_Control = nullptr;
    const Vec3 left_at = Pos(follower);
    Physics_Steps(10);
    EXPECT_EQ(Pos(follower), left_at);
    EXPECT_NE(Pos(camera_target), left_at);
}
} // namespace
