/*
 * Checks in what order a button's click handlers run, and what happens when handlers, targets or
 * the button itself go away during a click. Handlers append words to one shared list, and each
 * test compares that list with the expected sequence. SetUp wires two scene callbacks by method
 * name, so a click reaches them through the names registered in Reflect, while run-time listeners
 * are added by the tests. The last test leaves the list aside and checks the pressed and locked
 * looks through pointer events.
 */
#include <functional>
#include <string>
#include <vector>

#include "UI_Fixture.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/util/Log_Capture.h"

namespace
{
// Shared by the fixture, the components and the capture-free lambdas. It outlives each test, so
// SetUp must clear it.
std::vector<std::string> g_Calls;

class Click_Target : public Component
{
public:
    std::string Label = "target";
    // The registered strings are what On_Click entries refer to, so renaming one here breaks the
    // entries made in SetUp.
    static void Reflect(Reflector& r)
    {
        r.Field("Label", &Click_Target::Label)
            .Method("Hit", &Click_Target::Hit)
            .Method("Hit_With", &Click_Target::Hit_With);
    }
    void Hit() { g_Calls.push_back(Label); }
    void Hit_With(int n) { g_Calls.push_back(Label + " " + std::to_string(n)); }
};

// Lets a test run an arbitrary function from a scene callback. Destroy must be set before Run is
// called, because calling an empty std::function throws.
class Destroyer : public Component
{
public:
    std::function<void()> Destroy;
    static void Reflect(Reflector& r) { r.Method("Run", &Destroyer::Run); }
    void Run() { Destroy(); }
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
        // An entry holds the target, the method name and an argument. Hit takes none, so its
        // argument is empty; Hit_With receives the 7 and logs "second 7".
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
    // Destroy is deferred, so a frame has to pass before the target is really gone. The entry
    // itself stays in On_Click.
    engine.Run_Frame(0.0);
    // Capturing starts after the frame, so the single expected warning comes from the click.
    Log_Capture log;
    button->Click();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"second 7", "listener"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, "WARNING");
}

TEST_F(Button_Test, A_Listener_Removed_During_A_Click_Is_Not_Called_And_One_Added_Waits)
{
    button->On_Click.clear();
    // Captured by reference because the id is known only once the second listener has been added,
    // after the adder was built.
    int removable = 0;
    bool added = false;
    button->Add_Listener(
        [&]
        {
            g_Calls.push_back("adder");
            // Without this guard the adder would add another listener on the second click too. On
            // that click it also removes an id that is already gone, which must do no harm.
            if (!added)
                button->Add_Listener([] { g_Calls.push_back("added"); });
            added = true;
            button->Remove_Listener(removable);
        });
    // After the adder: removed before its turn, it is not called (its owner may be gone).
    removable = button->Add_Listener([] { g_Calls.push_back("removable"); });
    button->Click();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"adder"}));
    g_Calls.clear();
    button->Click();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"adder", "added"}));
    g_Calls.clear();
    button->Remove_All_Listeners();
    button->Add_Listener([] { g_Calls.push_back("fresh"); });
    button->Click();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"fresh"}));
}

TEST_F(Button_Test, A_Subscription_Keeps_Its_Listener_Until_It_Goes)
{
    button->On_Click.clear();
    {
        Subscription held = button->Subscribe([] { g_Calls.push_back("held"); });
        Subscription cancelled_meanwhile;
        button->Add_Listener([&] { cancelled_meanwhile.Cancel(); });
        // Subscribed after the listener that cancels it, so its turn comes later in the same click
        // and it must stay silent.
        cancelled_meanwhile = button->Subscribe([] { g_Calls.push_back("cancelled"); });
        button->Click();
        EXPECT_EQ(g_Calls, (std::vector<std::string>{"held"}));
    }
    g_Calls.clear();
    button->Click();
    EXPECT_TRUE(g_Calls.empty());

    // One that outlives its button does nothing when it goes.
    Subscription outliving = button->Subscribe([] {});
    // The button goes first here, while the subscription still exists, and the subscription must
    // notice that.
    engine.Destroy_Immediate(&button->Object());
    EXPECT_FALSE(outliving.Active());
}

// Destroyed at the end of the frame, the button is still alive and calls the rest; destroyed at
// once, whether by a scene action or a listener, it calls no more listeners (the scene actions,
// copied, still run).
struct Destroying_Click
{
    const char* name;
    bool immediate;
    bool by_scene_action;
    // The exact content expected in g_Calls after the tap.
    std::vector<std::string> calls;
};

class Button_Destroying_Click_Test : public Button_Test,
                                     public ::testing::WithParamInterface<Destroying_Click>
{
};

TEST_P(Button_Destroying_Click_Test, Finishes_Safely)
{
    const Destroying_Click& c = GetParam();
    // The flag is copied into the lambda, and the lambda is copied in turn into the listener or
    // the component.
    auto destroy = [this, immediate = c.immediate]
    {
        if (immediate)
            engine.Destroy_Immediate(&button->Object());
        else
            engine.Destroy(&button->Object());
    };
    // This reference does not keep the button alive: Get gives null once the button is destroyed,
    // which the last line relies on.
    Ref<Button> alive(button);
    if (c.by_scene_action)
    {
        auto* destroyer = engine.Create_Object("Destroyer")->Add_Component<Destroyer>();
        destroyer->Destroy = destroy;
        // Placed between the two existing entries, so "second 7" in the expected calls proves that
        // scene actions after the destruction still run.
        button->On_Click.insert(button->On_Click.begin() + 1, {destroyer, "Run", {}});
    }
    else
        button->Add_Listener(destroy);
    button->Add_Listener([] { g_Calls.push_back("after"); });
    Tap({270, 480});
    EXPECT_EQ(g_Calls, c.calls);
    // Completes a deferred destruction, so the final check holds for both ways of destroying.
    engine.Run_Frame(0.0);
    EXPECT_FALSE(alive.Get());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Button_Destroying_Click_Test,
    ::testing::Values(
        Destroying_Click{"Deferred_By_A_Listener", false, false, {"first", "second 7", "after"}},
        Destroying_Click{"At_Once_By_A_Listener", true, false, {"first", "second 7"}},
        Destroying_Click{"At_Once_By_A_Scene_Action", true, true, {"first", "second 7"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Button_Test, Press_Feedback_Scales_While_Held_And_Tints_When_Locked)
{
    // The factor multiplies the scale the button already has, on all three axes: 2 x 0.9 = 1.8 and
    // 1 x 0.9 = 0.9. Releasing must bring back (2, 2, 1), not a scale of one.
    button->Press_Scale = 0.9f;
    button->Get_Transform().Set_Local_Scale({2, 2, 1});
    Events().Pointer_Down(0, {270, 480});
    EXPECT_TRUE(button->Is_Pressed());
    EXPECT_EQ(button->Get_Transform().Local_Scale(), (Vec3{1.8f, 1.8f, 0.9f}));
    engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(button->Get_Component<Image>()->Get_Tint(), button->Pressed_Colour);
    // Released outside the button, which must still restore the scale.
    Events().Pointer_Up(0, {100, 100});
    EXPECT_EQ(button->Get_Transform().Local_Scale(), (Vec3{2, 2, 1}));

    // Hidden while held: it must not come back shrunk.
    Events().Pointer_Down(0, {270, 480});
    button->Object().Set_Active(false);
    EXPECT_EQ(button->Get_Transform().Local_Scale(), (Vec3{2, 2, 1}));
    button->Object().Set_Active(true);

    // A locked button shows the disabled alpha after a frame and ignores a press on it.
    button->Interactable = false;
    engine.Run_Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(button->Get_Component<Image>()->Draw_Colour().a, button->Disabled_Colour.a);
    Events().Pointer_Down(0, {270, 480});
    EXPECT_FALSE(button->Is_Pressed());
}
} // namespace
