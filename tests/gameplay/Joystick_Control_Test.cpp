/*
 * Sends pointer events through the input control and checks the direction that the joystick beside
 * it passes on to its listeners. The joystick keeps a centre and an offset from it in pixels,
 * while listeners get the offset divided by the rim radius of 100, and only when it has changed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/Input_Control.h"
#include "gameplay/Joystick_Control.h"
#include "gameplay/Joystick_Listener.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

namespace
{
struct Direction_Recorder : Component, Joystick_Listener
{
    std::vector<Vec2> Sent;
    static void Reflect(Reflector&) {}
    void On_Joystick(Vec2 vector) override { Sent.push_back(vector); }
};
STOMP_REGISTER_LOCAL_COMPONENT(Direction_Recorder);

// The joystick on the input object, as the main scene has it, fed through the input control.
class Joystick_Control_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game_Object* o = engine.Create_Object("Input_Control");
        // Nothing here links the two components or adds the joystick as a pointer listener; the
        // first test checks that this has happened by itself.
        joystick = o->Add_Component<Joystick_Control>();
        input = o->Add_Component<Input_Control>();
        joystick->Add_Joystick_Listener(&recorder);
    }

    Engine engine;
    Joystick_Control* joystick = nullptr;
    Input_Control* input = nullptr;
    Direction_Recorder& recorder = *engine.Create_Object("Recorder")->Add_Component<Direction_Recorder>();
};

TEST_F(Joystick_Control_Test, The_Joystick_Hears_Every_Event_First)
{
    EXPECT_EQ(input->Joystick_Control.Get(), joystick);
    ASSERT_FALSE(input->Pointer_Down_Listeners.Empty());
    // The front entry matters because listeners behind it can then count on a joystick that has
    // already taken in the event.
    EXPECT_EQ(input->Pointer_Down_Listeners.Get_Entries().front().Owner, joystick);
    EXPECT_EQ(input->Pointer_Up_Listeners.Get_Entries().front().Owner, joystick);
    EXPECT_EQ(input->Drag_Listeners.Get_Entries().front().Owner, joystick);
}

TEST_F(Joystick_Control_Test, Drags_Are_Filtered_By_The_Dead_Zone_And_The_Rim_And_Sent_Only_When_Changed)
{
    input->On_Pointer_Down({500.0f, 500.0f});
    input->On_Drag({10.0f, 10.0f}); // about 14 pixels: inside the dead zone
    EXPECT_EQ(joystick->Vector(), Vec2{});
    EXPECT_TRUE(recorder.Sent.empty()) << "still the zero vector";

    input->On_Drag({290.0f, -10.0f}); // 300 to the right of the centre
    // The finger is at (800, 500), 300 from the old centre. The offset is held to 100, so the
    // centre moves to 800 - 100 = 700.
    EXPECT_EQ(joystick->Vector(), (Vec2{100.0f, 0.0f}));
    EXPECT_EQ(joystick->Down_Pos, (Vec2{700.0f, 500.0f})) << "the centre is dragged behind the finger";
    ASSERT_EQ(recorder.Sent.size(), 1u);
    EXPECT_EQ(recorder.Sent[0], (Vec2{1.0f, 0.0f}));

    // The finger goes to 850 and the centre follows to 750, so the offset stays (100, 0) and
    // nothing is sent.
    input->On_Drag({50.0f, 0.0f}); // further out: the same direction at the rim
    EXPECT_EQ(recorder.Sent.size(), 1u);
    input->On_Drag({-50.0f, 60.0f}); // back inside the rim: (50, 60) from the centre
    ASSERT_EQ(recorder.Sent.size(), 2u);
    // The finger is now at (800, 560) with the centre at (750, 500). The offset (50, 60) is about
    // 78 long, within the rim, so the centre stays put.
    EXPECT_EQ(recorder.Sent[1], (Vec2{0.5f, 0.6f}));

    input->On_Pointer_Up({});
    input->On_Pointer_Up({});
    ASSERT_EQ(recorder.Sent.size(), 3u) << "the release sends zero once";
    EXPECT_EQ(recorder.Sent[2], Vec2{});
}
} // namespace
