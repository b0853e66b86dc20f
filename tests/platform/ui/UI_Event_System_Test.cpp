/*
 * Tests how presses, moves and releases at screen points reach UI objects: which graphic is hit,
 * which object gets the press, release, drag or click, and what hides or blocks it. A full-screen
 * probe lies behind one button, and both write to one shared log, so a test can compare the exact
 * order of events and see when nothing arrived. Points are in pixels, while sizes and positions of
 * elements are in canvas units, two to a pixel.
 */
#include <functional>
#include <string>
#include <vector>

#include "UI_Fixture.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Drag_Handler.h"
#include "platform/ui/Pointer_Down_Handler.h"
#include "platform/ui/Pointer_Up_Handler.h"
#include "platform/ui/Rect_Mask.h"
#include "platform/ui/Text.h"

namespace
{
// Shared by the probe and the button's listener so that their events keep one common order. It
// outlives each test, so SetUp clears it.
std::vector<std::string> g_Log;

// Stands in for the game's full-screen touch surface: takes presses, releases and drags.
class Touch_Probe : public Component,
                    public Pointer_Down_Handler,
                    public Pointer_Up_Handler,
                    public Drag_Handler
{
public:
    // Kept apart from the log, so the log shows only the begin and end of a drag however many
    // moves lie between.
    std::vector<Vec2> Deltas;
    void On_Pointer_Down(const Pointer_Event& e) override { g_Log.push_back(Name() + ".down"); }
    void On_Pointer_Up(const Pointer_Event& e) override { g_Log.push_back(Name() + ".up"); }
    void On_Begin_Drag(const Pointer_Event&) override { g_Log.push_back(Name() + ".begin"); }
    void On_Drag(const Pointer_Event& e) override { Deltas.push_back(e.Delta); }
    void On_End_Drag(const Pointer_Event&) override { g_Log.push_back(Name() + ".end"); }
};

class UI_Event_System_Test : public UI_Fixture
{
protected:
    // The surface is created before the button, which makes the button the later sibling and so
    // the one on top.
    void SetUp() override
    {
        g_Log.clear();
        canvas = Make_Canvas();
        surface = Make_Full_Screen(&canvas->Object(), "Surface");
        touch = surface->Object().Add_Component<Touch_Probe>();
        // A button in the middle of the screen: pixels 220..320 x 455..505.
        button =
            Make_Graphic(&canvas->Object(), "Button", {0, 0}, {200, 100})->Object().Add_Component<Button>();
        button->Add_Listener([] { g_Log.push_back("click"); });
    }

    // Returns the object of the topmost graphic at a pixel, or null if nothing is hit.
    Game_Object* Hit(Vec2 p)
    {
        Graphic* g = UI_Event_System::Raycast(p);
        return g ? &g->Object() : nullptr;
    }

    static constexpr Vec2 On_Button{270, 480};
    static constexpr Vec2 Off_Button{100, 100};
    Canvas* canvas = nullptr;
    Image* surface = nullptr;
    Touch_Probe* touch = nullptr;
    Button* button = nullptr;
};

TEST_F(UI_Event_System_Test, Surface_Behind_Takes_Presses_That_Miss_The_Button)
{
    Tap(Off_Button);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"Surface.down", "Surface.up"}));
    g_Log.clear();
    // The click is the only entry: the surface behind must not see a press that the button took.
    Tap(On_Button);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"click"}));
}

TEST_F(UI_Event_System_Test, Release_Goes_To_The_Pressed_Object_Wherever_The_Finger_Lifts)
{
    // A foot lifted over the play area must come down even if the finger ends on a button.
    Events().Pointer_Down(0, Off_Button);
    Events().Pointer_Up(0, On_Button);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"Surface.down", "Surface.up"}));
}

TEST_F(UI_Event_System_Test, Topmost_Sibling_Wins_And_Sibling_Order_Decides)
{
    // In pixels Under spans x 220..320 and Over 245..345, both at y 630..730, so (280, 680) lies
    // in both.
    Image* under = Make_Graphic(&canvas->Object(), "Under", {0, 400}, {200, 200});
    Image* over = Make_Graphic(&canvas->Object(), "Over", {50, 400}, {200, 200});
    Vec2 overlap{280, 680};
    EXPECT_EQ(Hit(overlap), &over->Object());
    // Index 0 puts Over behind all its siblings, the full-screen surface included, which is also
    // why it cannot cover the child tested below.
    over->Object().Set_Sibling_Index(0);
    EXPECT_EQ(Hit(overlap), &under->Object());
    // A child is drawn after its parent, so it is on top of it.
    Image* child = Make_Graphic(&under->Object(), "Child", {0, 0}, {50, 50});
    EXPECT_EQ(Hit(under->Get_Rect_Transform()->Screen_Pivot()), &child->Object());
}

TEST_F(UI_Event_System_Test, Touches_Pass_Through_What_Cannot_Be_Hit)
{
    struct Case
    {
        const char* name;
        // Applied to the cover after it has been shown to take the touch.
        std::function<void(Image&)> make_unhittable;
    };
    const Case cases[] = {
        {"inactive object", [](Image& i) { i.Object().Set_Active(false); }},
        {"disabled image", [](Image& i) { i.Set_Enabled(false); }},
        {"not a raycast target", [](Image& i) { i.Raycast_Target = false; }},
        {"group lets touches through",
         [](Image& i) { i.Object().Add_Component<Canvas_Group>()->Blocks_Raycasts = false; }},
        {"parent group lets touches through",
         [](Image& i) { i.Object().Parent()->Add_Component<Canvas_Group>()->Blocks_Raycasts = false; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a new holder, created last and so on top. The extra level gives the
        // parent-group case a parent other than the canvas, whose group would affect the surface
        // too.
        Game_Object* holder = engine.Create_Object("Holder", &canvas->Object());
        Place(holder, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        Image* cover = Make_Full_Screen(holder, "Cover");
        // Without this check the next one could pass merely because the cover was never in the
        // way.
        ASSERT_EQ(Hit(Off_Button), &cover->Object());
        c.make_unhittable(*cover);
        EXPECT_EQ(Hit(Off_Button), &surface->Object());
        // Must be gone before the next case, or its remains could affect the next hit.
        engine.Destroy_Immediate(holder);
    }
}

TEST_F(UI_Event_System_Test, Invisible_And_Locked_Groups_Still_Take_Touches)
{
    // An alpha-0 group is the tutorial's invisible copy of a button: it must still be tappable.
    button->Object().Add_Component<Canvas_Group>()->Set_Alpha(0.0f);
    Tap(On_Button);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"click"}));
    // The group's alpha reaches the colour the image is drawn with, yet the hit test ignores it.
    EXPECT_FLOAT_EQ(button->Get_Component<Image>()->Draw_Colour().a, 0.0f);

    // A locked group keeps the touch (nothing behind gets it) but the button does not click.
    g_Log.clear();
    button->Get_Component<Canvas_Group>()->Interactable = false;
    Tap(On_Button);
    EXPECT_TRUE(g_Log.empty());
}

TEST_F(UI_Event_System_Test, Higher_Sort_Order_Canvas_Is_On_Top)
{
    // Order 10 puts the popup above both canvases of order 0.
    Canvas* popup = Make_Canvas("Popup", 10);
    Image* cover = Make_Full_Screen(&popup->Object(), "Cover");
    Canvas* later = Make_Canvas("Later", 0); // same order as the first canvas, later in the scene
    Image* late_cover = Make_Full_Screen(&later->Object(), "Late_Cover");
    EXPECT_EQ(Hit(On_Button), &cover->Object());
    // Now the popup is below both. The two canvases left at order 0 tie, and the one later in the
    // scene wins.
    popup->Sort_Order = -1;
    EXPECT_EQ(Hit(On_Button), &late_cover->Object());
    later->Set_Enabled(false);
    EXPECT_EQ(Hit(On_Button), &button->Object());
}

TEST_F(UI_Event_System_Test, Click_Needs_Down_And_Up_On_The_Same_Interactable_Button)
{
    struct Case
    {
        const char* name;
        Vec2 down, up;
        bool interactable;
        bool clicks;
    };
    const Case cases[] = {
        {"tap", On_Button, On_Button, true, true},
        {"moved within the button", On_Button, On_Button + Vec2{40, 0}, true, true},
        {"released outside", On_Button, Off_Button, true, false},
        {"pressed outside", Off_Button, On_Button, true, false},
        {"not interactable", On_Button, On_Button, false, false},
    };
    // The button is reused, so its flag and the log are set afresh for each case.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_Log.clear();
        button->Interactable = c.interactable;
        Events().Pointer_Down(0, c.down);
        Events().Pointer_Move(0, c.up);
        Events().Pointer_Up(0, c.up);
        // Counts clicks alone, because a press that starts outside the button also logs the
        // surface's events.
        EXPECT_EQ(std::count(g_Log.begin(), g_Log.end(), "click"), c.clicks ? 1 : 0);
    }
}

// A button that has only just appeared under a busy thumb keeps the tap from what lies behind
// and looks usable, but answers only once its hold has run out.
TEST_F(UI_Event_System_Test, A_Held_Button_Keeps_The_Tap_Without_Answering_Until_Its_Hold_Ends)
{
    // The hold is 0.3 s of frame time. After 12 frames 0.2 s have passed and the tap is still
    // swallowed; after 20 frames it is 0.33 s and the button answers.
    button->Hold_Answers(0.3f);
    EXPECT_TRUE(button->Looks_Interactable());
    Tap(On_Button);
    EXPECT_TRUE(g_Log.empty()) << "neither the button nor the surface behind";
    for (int i = 0; i < 12; ++i) // 0.2 s
        engine.Run_Frame(1.0 / 60);
    Tap(On_Button);
    EXPECT_TRUE(g_Log.empty());
    for (int i = 0; i < 8; ++i)
        engine.Run_Frame(1.0 / 60);
    Tap(On_Button);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"click"}));
}

TEST_F(UI_Event_System_Test, A_Label_On_The_Button_Hands_The_Tap_To_The_Button)
{
    // The label covers the whole button and is its child, so it is hit first. It handles no
    // presses itself, and the tap passes up to its parent.
    Text* label = Make_Graphic<Text>(&button->Object(), "Label", {0, 0}, {200, 100});
    label->Raycast_Target = true;
    ASSERT_EQ(Hit(On_Button), &label->Object());
    Tap(On_Button);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"click"}));
}

TEST_F(UI_Event_System_Test, Drag_Begins_Past_The_Threshold_With_Deltas_From_The_Press)
{
    Events().Pointer_Down(0, {100, 100});
    Events().Pointer_Move(0, {104, 103}); // 5 pixels: not yet a drag
    EXPECT_TRUE(touch->Deltas.empty());
    // 12 pixels from the press, which starts the drag. The first delta is (12, 0), measured from
    // the press at (100, 100) and not from the earlier move to (104, 103).
    Events().Pointer_Move(0, {112, 100});
    Events().Pointer_Move(0, {112, 130});
    Events().Pointer_Up(0, {112, 130});
    // On release the pressed object hears of the lift before the drag ends.
    EXPECT_EQ(g_Log,
              (std::vector<std::string>{"Surface.down", "Surface.begin", "Surface.up", "Surface.end"}));
    // The deltas add up to the whole movement since the press.
    EXPECT_EQ(touch->Deltas, (std::vector<Vec2>{{12, 0}, {0, 30}}));
}

TEST_F(UI_Event_System_Test, Dragging_Off_A_Button_In_A_Scroll_List_Cancels_Its_Click)
{
    // The surface is the drag handler above the button here, as a scroll view would be.
    button->Object().Set_Parent(&surface->Object(), true);
    Events().Pointer_Down(0, On_Button);
    // 15 pixels start the drag although the finger is still on the button. Coming back to the very
    // point of the press does not restore the click.
    Events().Pointer_Move(0, On_Button + Vec2{15, 0});
    Events().Pointer_Move(0, On_Button);
    Events().Pointer_Up(0, On_Button);
    // The surface gets the drag but no down or up, since the press belonged to the button.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"Surface.begin", "Surface.end"}));
}

TEST_F(UI_Event_System_Test, Masked_Items_Cannot_Be_Touched_Outside_Their_View)
{
    Rect_Transform* view = Make_Rect(&canvas->Object(), "View", {0, -400}, {400, 200});
    view->Object().Add_Component<Rect_Mask>();
    // In the view's own units the item spans x 50..250 while the view ends at 200.
    Image* item = Make_Graphic(&view->Object(), "Item", {150, 0}, {200, 200}); // sticks out on the right
    Vec2 inside = view->Local_To_Screen({100, 0});
    // x 225 is on the item but beyond the mask, so the touch falls through to the surface.
    Vec2 outside = view->Local_To_Screen({225, 0});
    EXPECT_EQ(Hit(inside), &item->Object());
    EXPECT_EQ(Hit(outside), &surface->Object());

    // The backend scissors to the overlap of nested masks.
    item->Object().Add_Component<Rect_Mask>();
    Rect clip;
    // The item's own mask counts as well as the view's: x 50..250 cut by -200..200 gives 50..200.
    ASSERT_TRUE(Rect_Mask::Clip_Rect(item->Object(), clip));
    EXPECT_EQ(clip, Rect::From_Min_Max(view->Local_To_Screen({50, -100}), view->Local_To_Screen({200, 100})));
    // With no mask on the object or above it there is no clip, which the false result tells the
    // caller.
    EXPECT_FALSE(Rect_Mask::Clip_Rect(surface->Object(), clip));
}

TEST_F(UI_Event_System_Test, Destroyed_Or_Hidden_Targets_Between_Press_And_Release_Are_Skipped)
{
    Events().Pointer_Down(0, On_Button);
    engine.Destroy_Immediate(&button->Object());
    // The surface now lies under the finger, but a release is not handed to an object that did not
    // get the press.
    Events().Pointer_Up(0, On_Button);
    EXPECT_TRUE(g_Log.empty());

    Events().Pointer_Down(0, Off_Button);
    // The object still exists, but being inactive it gets no release, so its down stays without an
    // up.
    surface->Object().Set_Active(false);
    Events().Pointer_Up(0, Off_Button);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"Surface.down"}));
}

TEST_F(UI_Event_System_Test, A_Press_Without_Release_Is_Released_Before_The_Next_Press)
{
    Events().Pointer_Down(0, Off_Button);
    // The same finger pressing again first releases its old press, which gives the up between the
    // first two downs.
    Events().Pointer_Down(0, Off_Button + Vec2{50, 0});
    Events().Pointer_Down(1, Off_Button); // another finger has its own press
    // Ends both presses still open, those of fingers 0 and 1, which gives the last two ups.
    Events().Release_All_Pointers();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"Surface.down", "Surface.up", "Surface.down", "Surface.down",
                                               "Surface.up", "Surface.up"}));
}
} // namespace
