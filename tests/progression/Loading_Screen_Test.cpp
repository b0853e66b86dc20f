/*
 * Checks the loading screen's fade and whether it takes touches, first on a bare engine with one
 * image beneath it and then in the started game. Make builds the screen over the surface,
 * Run_Seconds moves time on in frames, and Touch_Passes asks the UI ray cast what lies at the
 * centre. Opacity and touch blocking are checked separately because they can differ: a screen
 * being hidden lets touches through while it is still visible.
 */
#include <gtest/gtest.h>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Character_Control.h"
#include "gameplay/Input_Control.h"
#include "gameplay/Player_Control.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UI_Event_System.h"
#include "progression/Loading_Screen.h"
#include "support/Main_Scene_Fixture.h"

namespace
{
Vec2 Centre()
{
    return Screen::Size() * 0.5f;
}

// A canvas with the play surface under the loading screen's full-screen image.
class Loading_Screen_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to be the first object created, since Full_Screen_Image hangs its images under root
        // 0.
        Game_Object* ui = engine.Create_Object("UI");
        ui->Add_Component<Canvas>();
        Rect_Transform::Require(*ui);
        // Created before the loading screen, so that the later sibling lies over it.
        surface = Full_Screen_Image("Surface");
    }

    Image* Full_Screen_Image(const char* name)
    {
        Game_Object* o = engine.Create_Object(name, engine.Main_Scene()->Root(0));
        auto& rect = Rect_Transform::Require(*o);
        // Anchors from 0 to 1 with no size difference stretch the image over its whole parent.
        rect.Anchor_Min = {0.0f, 0.0f};
        rect.Anchor_Max = {1.0f, 1.0f};
        rect.Size_Delta = {0.0f, 0.0f};
        return o->Add_Component<Image>();
    }
    // Set up as the scene file would, before its creation step.
    Loading_Screen* Make(bool start_black, bool prevent_touch = true)
    {
        Image* image = Full_Screen_Image("Loading_Screen");
        image->Set_Colour(Colour::Black());
        image->Set_Enabled(false);
        Game_Object& o = image->Object();
        // The object is inactive while the component is added, so the creation step waits for
        // Set_Active(true) and finds Start_Black and Prevent_Touch already set.
        o.Set_Active(false);
        auto* screen = o.Add_Component<Loading_Screen>();
        screen->Start_Black = start_black;
        screen->Prevent_Touch = prevent_touch;
        o.Set_Active(true);
        fade = image;
        return screen;
    }
    void Run_Seconds(float seconds)
    {
        // Rounds to the nearest whole frame: 0.15 s gives 9. Without the half, a product just
        // under a whole number would lose a frame.
        for (int i = 0, n = int(seconds * 60.0f + 0.5f); i < n; ++i)
            engine.Run_Frame(1.0 / 60.0);
    }
    bool Touch_Passes() const { return UI_Event_System::Raycast(Centre()) == surface; }

    Engine engine;
    Image* surface = nullptr;
    Image* fade = nullptr;
};

TEST_F(Loading_Screen_Test, It_Starts_Clear_Or_Covering_As_Set)
{
    Loading_Screen* screen = Make(false);
    EXPECT_TRUE(fade->Enabled());
    EXPECT_EQ(fade->Get_Alpha(), 0.0f);
    EXPECT_TRUE(Touch_Passes());

    screen->Show(0.0f);
    EXPECT_EQ(fade->Get_Alpha(), 1.0f) << "at once";
    EXPECT_FALSE(Touch_Passes());

    // Removed at once, or the old screen would still lie over the surface beside the new one.
    engine.Destroy_Immediate(&fade->Object());
    Make(true);
    EXPECT_EQ(fade->Get_Alpha(), 1.0f);
    EXPECT_FALSE(Touch_Passes());
}

TEST_F(Loading_Screen_Test, Hiding_Lets_Touches_Through_At_Once_And_Fades_Over_The_Duration)
{
    Loading_Screen* screen = Make(true);
    screen->Hide();
    EXPECT_TRUE(Touch_Passes());
    // Half of the 0.3 s waited for in all, so the fade must be under way but not finished.
    Run_Seconds(0.15f);
    EXPECT_GT(fade->Get_Alpha(), 0.0f);
    EXPECT_LT(fade->Get_Alpha(), 1.0f);
    Run_Seconds(0.15f);
    EXPECT_EQ(fade->Get_Alpha(), 0.0f);

    // A show taking over from a fade still running ends opaque.
    screen->Show();
    Run_Seconds(0.1f);
    screen->Hide(0.5f);
    screen->Show(0.2f);
    // 0.3 s is past the end of the 0.2 s show but within the 0.5 s hide. A fade-out still running
    // would therefore hold the alpha below 1.
    Run_Seconds(0.3f);
    EXPECT_EQ(fade->Get_Alpha(), 1.0f);
    EXPECT_FALSE(Touch_Passes());
}

TEST_F(Loading_Screen_Test, Without_Touch_Prevention_An_Opaque_Screen_Still_Lets_Touches_Through)
{
    Loading_Screen* screen = Make(false, false);
    screen->Show();
    Run_Seconds(0.3f);
    EXPECT_EQ(fade->Get_Alpha(), 1.0f);
    EXPECT_TRUE(Touch_Passes());
}

// The real game: covered while it starts, then the city and the touch surface.
class Loading_Screen_Flow_Test : public Main_Scene_Fixture
{
};

TEST_F(Loading_Screen_Flow_Test, After_Start_Up_The_Screen_Fades_Away_And_Presses_Reach_The_Walker)
{
    Start_Game();
    Run_Frames(2);
    Image* image = GDG::UI_Control->Loading_Screen->Get_Component<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Get_Alpha(), 1.0f);
    EXPECT_EQ(UI_Event_System::Raycast(Centre()), image) << "covering, it takes the touches";

    ASSERT_TRUE(Run_Until("level_ready"));
    Run_Seconds(0.3);
    EXPECT_EQ(image->Get_Alpha(), 0.0f);
    UI_Event_System::Get().Pointer_Down(0, Centre());
    // The press is held while frames run, so that the walker can react to it before its foot state
    // is read.
    Run_Seconds(0.2);
    EXPECT_EQ(GDG::Input_Control->Pointer_Position, Centre());
    EXPECT_EQ(GDG::Player_Control->Character_Control->Foot_State,
              Character_Control::e_Foot_State::Move_Forward);
    UI_Event_System::Get().Pointer_Up(0, Centre());
    EXPECT_TRUE(Run_Until("step", 2.0));
}
} // namespace
