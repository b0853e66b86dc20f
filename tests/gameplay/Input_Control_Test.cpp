/*
 * Feeds presses, drags and releases straight into an input control in a small engine and compares
 * what its listeners hear. One recorder listens for all three kinds of event and turns each into a
 * short text, so order and position are checked together as one list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/Drag_Listener.h"
#include "gameplay/Input_Control.h"
#include "gameplay/Pointer_Down_Listener.h"
#include "gameplay/Pointer_Up_Listener.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

namespace
{
// A single component implements all three listener interfaces, so calls of different kinds land in
// one list in the order they came.
struct Recorder : Component, Pointer_Down_Listener, Pointer_Up_Listener, Drag_Listener
{
    std::vector<std::string> Calls;
    static void Reflect(Reflector&) {}
    static std::string At(const char* what, Vec2 v)
    {
        // Coordinates are cut to whole numbers, so a fraction in a position would go unnoticed.
        return std::string(what) + " " + std::to_string(int(v.x)) + "," + std::to_string(int(v.y));
    }
    void On_Pointer_Down(Vec2 pos) override { Calls.push_back(At("down", pos)); }
    void On_Pointer_Up(Vec2 pos) override { Calls.push_back(At("up", pos)); }
    void On_Drag(Vec2 delta) override { Calls.push_back(At("drag", delta)); }
};
STOMP_REGISTER_LOCAL_COMPONENT(Recorder);
} // namespace

class Input_Control_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        input = engine.Create_Object("Input_Control")->Add_Component<Input_Control>();
        input->Add_Pointer_Down_Listener(&recorder);
        input->Add_Pointer_Up_Listener(&recorder);
        input->Add_Drag_Listener(&recorder);
    }

    Engine engine;
    Input_Control* input = nullptr;
    // Members are initialised in the order they are declared, so the engine has to stay above this
    // line, which already creates an object in it.
    Recorder& recorder = *engine.Create_Object("Recorder")->Add_Component<Recorder>();
};

TEST_F(Input_Control_Test, Disabling_During_A_Press_Releases_It_Once_Where_The_Finger_Is)
{
    input->On_Pointer_Down(Vec2(100, 200));
    input->On_Drag(Vec2(10, -5));
    input->On_Drag(Vec2(3, 0));
    input->Disable_Input();
    input->Disable_Input(); // the level start sequence disables again after a completion
    // The release position is the press plus the drags: 100 + 10 + 3 = 113 and 200 - 5 + 0 = 195.
    // The second disable adds no further "up".
    EXPECT_EQ(recorder.Calls,
              (std::vector<std::string>{"down 100,200", "drag 10,-5", "drag 3,0", "up 113,195"}));
}

TEST_F(Input_Control_Test, Disabled_Input_Reaches_No_Listener_And_Does_Not_Move_The_Pointer)
{
    input->Disable_Input();
    EXPECT_TRUE(recorder.Calls.empty()) << "no press was in progress";
    input->On_Pointer_Down(Vec2(5, 5));
    input->On_Drag(Vec2(1, 1));
    input->On_Pointer_Up(Vec2(6, 6));
    EXPECT_TRUE(recorder.Calls.empty());
    EXPECT_EQ(input->Pointer_Position.x, 0.0f);
    input->Enable_Input();
    input->On_Pointer_Down(Vec2(7, 8));
    // The list holds this press alone, so nothing from the disabled time is replayed on enabling.
    EXPECT_EQ(recorder.Calls, (std::vector<std::string>{"down 7,8"}));
}

TEST_F(Input_Control_Test, A_Listener_Added_Twice_Hears_Twice_Until_Removed_Once)
{
    // SetUp has already added the recorder once, so this makes two entries, and the single removal
    // below leaves one.
    input->Add_Pointer_Up_Listener(&recorder);
    input->On_Pointer_Up(Vec2(1, 2));
    EXPECT_EQ(recorder.Calls.size(), 2u);
    input->Remove_Pointer_Up_Listener(&recorder);
    recorder.Calls.clear();
    input->On_Pointer_Up(Vec2(1, 2));
    EXPECT_EQ(recorder.Calls.size(), 1u);
}
