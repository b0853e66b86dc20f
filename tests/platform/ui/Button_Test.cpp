/*
 * Builds a button with two callbacks bound by method name, fires it through Click or simulated
 * pointer events, and reads the outcome from a shared list of strings. Since callbacks, listeners
 * and targets all append to that list, comparing it whole checks both what ran and in which order.
 * The last test looks at scale and tint instead.
 */
#include <string>
#include <vector>

#include "UI_Fixture.h"
#include "platform/ui/Button.h"
#include "platform/util/Log_Capture.h"

namespace
{
// Global so that component methods and lambdas without captures can reach it. It outlives each
// fixture, which is why SetUp has to clear it first.
std::vector<std::string> g_Calls;

class Click_Target : public Component
{
public:
    std::string Label = "target";
    static void Reflect(Reflector& r)
    {
        // The click entries refer to methods by these strings, so a name here and in On_Click must
        // match.
        r.Field("Label", &Click_Target::Label)
            .Method("Hit", &Click_Target::Hit)
            .Method("Hit_With", &Click_Target::Hit_With);
    }
    void Hit() { g_Calls.push_back(Label); }
    void Hit_With(int n) { g_Calls.push_back(Label + " " + std::to_string(n)); }
};

class Button_Test : public UI_Fixture
{
protected:
    void SetUp() override
    {
        g_Calls.clear();
        canvas = Make_Canvas();
        button =
            Make_Graphic(&canvas->Object(), "Button", {0, 0}, {200, 100})->Object().Add_Component<Button>();
        first = engine.Create_Object("First")->Add_Component<Click_Target>();
        first->Label = "first";
        second = engine.Create_Object("Second")->Add_Component<Click_Target>();
        second->Label = "second";
        // Each entry holds a target, a method name and an argument. Hit takes none; the 7 reaches
        // Hit_With and is recorded as "second 7".
        button->On_Click.push_back({first, "Hit", {}});
        button->On_Click.push_back({second, "Hit_With", Variant::From_Int(7)});
    }

    Canvas* canvas = nullptr;
    Button* button = nullptr;
    Click_Target* first = nullptr;
    Click_Target* second = nullptr;
};

TEST_F(Button_Test, Scene_Callbacks_Run_Before_Listeners_In_Their_Order)
{
    button->Add_Listener([] { g_Calls.push_back("listener 1"); });
    button->Add_Listener([] { g_Calls.push_back("listener 2"); });
    button->Click();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"first", "second 7", "listener 1", "listener 2"}));
}

TEST_F(Button_Test, Callback_Whose_Target_Was_Destroyed_Is_Skipped)
{
    button->Add_Listener([] { g_Calls.push_back("listener"); });
    engine.Destroy(&first->Object());
    // Destroy takes effect during a frame, so one of zero length is run. The log capture starts
    // afterwards and sees only the warning from the click.
    engine.Run_Frame(0.0);
    Log_Capture log;
    button->Click();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"second 7", "listener"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, "WARNING");
}

TEST_F(Button_Test, Listeners_Changed_During_A_Click_Take_Effect_On_The_Next)
{
    button->On_Click.clear();
    int removable = button->Add_Listener([] { g_Calls.push_back("removable"); });
    button->Add_Listener(
        [&]
        {
            g_Calls.push_back("adder");
            button->Add_Listener([] { g_Calls.push_back("added"); });
            // The removed listener stands earlier in the list and has already run in this click,
            // so it is still recorded, while the newly added one is not.
            button->Remove_Listener(removable);
        });
    button->Click();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"removable", "adder"}));
    g_Calls.clear();
    button->Remove_All_Listeners();
    button->Add_Listener([] { g_Calls.push_back("fresh"); });
    button->Click();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"fresh"}));
}

TEST_F(Button_Test, A_Click_That_Destroys_Its_Own_Button_Finishes_Safely)
{
    // The button is gone before the next listener's turn, so the rest of the click must not depend
    // on the button's own storage.
    button->Add_Listener([&] { engine.Destroy_Immediate(&button->Object()); });
    button->Add_Listener([] { g_Calls.push_back("after"); });
    Tap({270, 480});
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"first", "second 7", "after"}));
}

TEST_F(Button_Test, Press_Feedback_Scales_While_Held_And_Tints_When_Locked)
{
    button->Press_Scale = 0.9f;
    button->Get_Transform().Set_Local_Scale({2, 2, 1});
    Events().Pointer_Down(0, {270, 480});
    EXPECT_TRUE(button->Is_Pressed());
    // The press factor multiplies the existing scale on all three axes: 2 * 0.9 = 1.8 and 1 * 0.9
    // = 0.9.
    EXPECT_EQ(button->Get_Transform().Local_Scale(), (Vec3{1.8f, 1.8f, 0.9f}));
    // The scale changes with the event itself, but the tint is checked only after a frame has run.
    engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(button->Get_Component<Image>()->Get_Tint(), button->Pressed_Colour);
    Events().Pointer_Up(0, {100, 100});
    EXPECT_EQ(button->Get_Transform().Local_Scale(), (Vec3{2, 2, 1}));

    // Hidden while held: it must not come back shrunk.
    Events().Pointer_Down(0, {270, 480});
    button->Object().Set_Active(false);
    // No frame runs in between, so deactivating the object has to restore the scale by itself.
    EXPECT_EQ(button->Get_Transform().Local_Scale(), (Vec3{2, 2, 1}));
    button->Object().Set_Active(true);

    button->Interactable = false;
    engine.Run_Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(button->Get_Component<Image>()->Draw_Colour().a, button->Disabled_Colour.a);
    Events().Pointer_Down(0, {270, 480});
    EXPECT_FALSE(button->Is_Pressed());
}
} // namespace
