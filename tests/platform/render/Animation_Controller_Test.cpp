/*
 * Runs an animation controller on a prop with one child and checks the poses it writes to their
 * transforms. SetUp supplies clips, states that play them at a speed and may lead to a next state,
 * and transitions fired by a trigger or a bool. The tests set a condition, step frames of 1/60 s
 * so that it can take effect, then read the current state and the transforms.
 */
#include <gtest/gtest.h>

#include "platform/render/Animation_Controller.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

namespace
{
using Controller = Animation_Controller;

// A crushed prop: it sways while idle; the "Crush" trigger squashes its model child, then it
// rests flat. A "Broken" bool can also tip it over.
class Animation_Controller_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prop = engine.Create_Object("Prop");
        model = engine.Create_Object("Model", prop);
        anim = prop->Add_Component<Controller>();
        // A clip holds a name, a loop flag and tracks of timed keys. A blank track path moves the
        // prop itself, while "Model" moves the child. The first and last keys are equal, so the
        // loop wraps without a jump.
        Controller::c_Clip idle{"Idle",
                                true,
                                {{"",
                                  Controller::e_Property::Rotation,
                                  {{0, {0, 0, -10}}, {0.5f, {0, 0, 10}}, {1, {0, 0, -10}}}}}};
        Controller::c_Clip squash{
            "Squash",
            false,
            {{"Model", Controller::e_Property::Scale, {{0, {1, 1, 1}}, {0.5f, {1.2f, 0.2f, 1.2f}}}}}};
        // Its single key repeats the last key of the squash, so going from Crush to Rest leaves
        // the shape unchanged.
        Controller::c_Clip flat{
            "Flat", false, {{"Model", Controller::e_Property::Scale, {{0, {1.2f, 0.2f, 1.2f}}}}}};
        Controller::c_Clip tip{
            "Tip", false, {{"", Controller::e_Property::Position, {{0, {0, 0, 0}}, {1, {0, 0, 2}}}}}};
        anim->Clips = {idle, squash, flat, tip};
        // Each row gives the state, its clip, the speed and the state that follows at the end. Tip
        // runs at speed 2, so its 1 s clip takes 0.5 s.
        anim->States = {{"Idle", "Idle", 1, ""},
                        {"Crush", "Squash", 1, "Rest"},
                        {"Rest", "Flat", 1, ""},
                        {"Tip", "Tip", 2, ""}};
        // No From is set, which lets this transition start from Rest as well as Idle; the next one
        // applies to Idle alone.
        Controller::c_Transition crush;
        crush.To = "Crush";
        crush.Trigger = "Crush";
        Controller::c_Transition broken;
        broken.From = "Idle";
        broken.To = "Tip";
        broken.Bool = "Broken";
        anim->Transitions = {crush, broken};
        anim->Play("Idle");
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.Run_Frame(1.0 / 60);
    }
    float Model_Height() const { return model->Get_Transform().Local_Scale().y; }

    Engine engine;
    Game_Object* prop = nullptr;
    Game_Object* model = nullptr;
    Controller* anim = nullptr;
};

TEST_F(Animation_Controller_Test, Idle_Clip_Loops_Its_Keys)
{
    Frames(15); // 0.25 s: halfway from -10 to 10
    EXPECT_NEAR(prop->Get_Transform().Local_Euler_Angles().z, 0.0f, 1e-3f);
    Frames(60); // 1.25 s: the loop has wrapped to the same place
    const float z = prop->Get_Transform().Local_Euler_Angles().z;
    // Angles read back within 0 to 360, so a tiny negative rotation appears just below 360 and
    // both ends are accepted.
    EXPECT_TRUE(z < 1e-2f || z > 360.0f - 1e-2f) << z;
    EXPECT_TRUE(anim->Is_In_State("Idle"));
}

TEST_F(Animation_Controller_Test, Trigger_Switches_State_Is_Used_Up_And_Next_Follows_The_End)
{
    Frames(5);
    anim->Set_Trigger("Crush");
    Frames(1);
    EXPECT_TRUE(anim->Is_In_State("Crush"));
    EXPECT_FALSE(anim->Is_Trigger_Set("Crush"));
    Frames(14); // 0.25 s into the squash
    // The frame that switched counts too: 1 + 14 frames are 0.25 s, halfway from height 1 to 0.2,
    // which is 0.6.
    EXPECT_NEAR(Model_Height(), 0.6f, 1e-3f);
    // These frames bring the total to 0.5 s, the end of the squash, where the controller moves on
    // to Rest unasked.
    Frames(15);
    EXPECT_TRUE(anim->Is_In_State("Rest"));
    Frames(5);
    EXPECT_FLOAT_EQ(Model_Height(), 0.2f);
    anim->Set_Trigger("Crush"); // from any other state
    Frames(1);
    EXPECT_TRUE(anim->Is_In_State("Crush"));
}

TEST_F(Animation_Controller_Test, Bool_Conditions_And_State_Speed)
{
    anim->Set_Bool("Broken", false);
    Frames(5);
    EXPECT_TRUE(anim->Is_In_State("Idle"));
    anim->Set_Bool("Broken", true);
    Frames(15); // switches on the first frame, then plays 0.25 s at double speed
    EXPECT_TRUE(anim->Is_In_State("Tip"));
    // 0.25 s at speed 2 is 0.5 s of the clip, halfway from 0 to 2.
    EXPECT_NEAR(prop->Get_Transform().Local_Position().z, 1.0f, 1e-3f);
    anim->Set_Trigger("Crush");
    // The trigger is withdrawn before a frame can act on it, so Tip goes on.
    anim->Reset_Trigger("Crush");
    Frames(2);
    EXPECT_TRUE(anim->Is_In_State("Tip"));
}

// Stopping the gauge needle: switched off, the pose stays; switched on, the default plays again.
TEST_F(Animation_Controller_Test, Switching_Off_Freezes_And_Switching_On_Restarts)
{
    anim->Set_Trigger("Crush");
    Frames(10);
    anim->Set_Enabled(false);
    const float height = Model_Height();
    Frames(30);
    // Compared exactly, because a switched-off controller must not move the pose at all, though
    // the squash is only 10 frames in.
    EXPECT_EQ(Model_Height(), height);
    EXPECT_TRUE(anim->Is_In_State("Crush"));
    anim->Set_Enabled(true);
    // No frame runs after switching on, so the restart has to happen inside Set_Enabled, with the
    // state time at 0.
    EXPECT_TRUE(anim->Is_In_State("Idle"));
    EXPECT_EQ(anim->State_Time(), 0.0f);
    EXPECT_FALSE(anim->Play("No_Such_State"));
}

TEST_F(Animation_Controller_Test, Clips_Are_Reflected_For_Scene_Files)
{
    const Component_Type& type = Component_Type_Of<Controller>();
    const Field_Info* clips = type.Find_Field("Clips");
    ASSERT_NE(clips, nullptr);
    // For a list type, element describes its items, so this walks from Clips to a clip, then to a
    // track and its Property.
    const Type_Info* clip = clips->type->element;
    const Type_Info* track = clip->Find_Field("Tracks")->type->element;
    EXPECT_EQ(track->Find_Field("Property")->type->kind, Value_Kind::Enum);
    EXPECT_NE(type.Find_Method("Set_Trigger"), nullptr);
    std::string error;
    ASSERT_TRUE(type.Find_Method("Set_Trigger")->invoke(anim, {Variant::From_String("Crush")}, error))
        << error;
    // Still set because no frame has run to use it up.
    EXPECT_TRUE(anim->Is_Trigger_Set("Crush"));
}
} // namespace
