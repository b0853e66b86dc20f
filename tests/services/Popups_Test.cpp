/*
 * Drives the rate, settings and message popups and the flying banner of the main scene by calling
 * the handlers behind their buttons. Results are read from the popups, from the saved values, and
 * from the audio control or the store review service they act on. Restart_And_Load plays the part
 * of a new session, which separates what was saved from what lived only in memory. A restart
 * replaces the scene's objects, so pointers have to be fetched again after it. The message and
 * banner tests follow a timeline in which each Run_Seconds adds to the one before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "platform/external/Stand_In_Store_Review_Service.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect_Transform.h"
#include "progression/Game_Control.h"
#include "services/Audio_Control.h"
#include "services/Flying_Banner_Control.h"
#include "services/Message_Popup.h"
#include "services/Rate_Review_Popup.h"
#include "services/Settings_Popup.h"
#include "support/Main_Scene_Fixture.h"

class Popups_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        // Stored before Start_Game so that the load finds it.
        Preset("Save_Data_Version", 3);
        Start_Game();
        Run_Frames(1);
        Refresh();
    }

    // Run this after each restart: the members are plain pointers into the running scene and do
    // not follow it to a new one.
    void Refresh()
    {
        ui = GDG::UI_Control.Get();
        game = GDG::Game_Control.Get();
        rate = ui->Rate_Review_Popup.Get();
        settings = ui->Settings_Popup.Get();
        message = ui->Message_Popup_Control.Get();
    }

    // As a player starting the game again; the game data has loaded.
    void Restart_And_Load()
    {
        Restart_Game();
        ASSERT_TRUE(Run_Until("section:Home_Section", 3.0));
        Refresh();
    }

    bool Rate_Shown() const { return rate->Popup_Content->Active_Self(); }
    // The rate popup's verdict when a level with this index starts.
    bool Asked_At(int level_index)
    {
        // Hides the popup first, so that a true result comes from this level start and not from an
        // earlier one.
        rate->Hide_Popup();
        game->Current_Level_Index = level_index;
        rate->Level_Started();
        return Rate_Shown();
    }
    float Message_Alpha() const { return message->Canvas_Group->Get_Alpha(); }

    UI_Control* ui = nullptr;
    Game_Control* game = nullptr;
    Rate_Review_Popup* rate = nullptr;
    Settings_Popup* settings = nullptr;
    Message_Popup* message = nullptr;
};

TEST_F(Popups_Test, The_Review_Popup_Asks_At_Five_Then_Every_Second_Level)
{
    std::vector<int> asked;
    for (int index = 0; index <= 12; ++index)
        if (Asked_At(index))
            asked.push_back(index);
    // The first ask is at 5 and the interval is 2, so even indexes and those below 5 are passed
    // over.
    EXPECT_EQ(asked, (std::vector<int>{5, 7, 9, 11}));

    rate->Later_Interval = 0;
    EXPECT_TRUE(Asked_At(5));
    EXPECT_FALSE(Asked_At(7)) << "an interval of 0 asks only once";
}

TEST_F(Popups_Test, Later_Keeps_The_Popup_Away_For_That_Level_Index)
{
    ASSERT_TRUE(Asked_At(7));
    rate->Later_Clicked();
    EXPECT_FALSE(Rate_Shown());
    // Later remembers the level index, not a time: 7 stays quiet however often it restarts, and 9
    // is due as usual.
    EXPECT_FALSE(Asked_At(7)) << "a retry of the same level";
    EXPECT_TRUE(Asked_At(9));
}

TEST_F(Popups_Test, Rating_Decides_On_The_Store_Flow_And_Ends_The_Asking)
{
    auto& store_review = Services::Stand_In_Store_Review();
    ASSERT_TRUE(Asked_At(5));
    rate->Rate_Clicked();
    EXPECT_TRUE(Rate_Shown()) << "no star chosen yet";

    rate->Star_Clicked(2);
    std::vector<bool> shown;
    // Choosing star 2 lights the first two, not just the second.
    for (const auto& star : rate->Stars)
        shown.push_back(star->Active_Self());
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false}));
    rate->Rate_Clicked();
    Run_Frames(10);
    EXPECT_FALSE(Rate_Shown());
    EXPECT_EQ(store_review.Request_Count(), 0) << "two stars close it without the store";
    // A low rating also counts as complete, so it is saved and ends the asking just as a high one
    // does.
    EXPECT_EQ(Store().Get_Int("Rate_Review_Popup_Data"), 1);
    EXPECT_FALSE(Asked_At(7));

    Restart_And_Load();
    EXPECT_EQ(rate->Rating_Complete, 1) << "read back at load";
    EXPECT_FALSE(Asked_At(5));

    // Reopens the asking in memory, so that the same test can go on to a four-star rating.
    rate->Rating_Complete = 0;
    ASSERT_TRUE(Asked_At(9));
    rate->Star_Clicked(4);
    rate->Rate_Clicked();
    Run_Frames(10);
    // Fetches the service anew instead of using the reference taken before the restart.
    EXPECT_EQ(Services::Stand_In_Store_Review().Request_Count(), 1);
    EXPECT_EQ(Services::Stand_In_Store_Review().Launch_Count(), 1);
}

TEST_F(Popups_Test, Never_Ends_The_Asking_And_A_Refused_Store_Flow_Ends_Quietly)
{
    ASSERT_TRUE(Asked_At(5));
    rate->Never_Clicked();
    EXPECT_FALSE(Rate_Shown());
    EXPECT_EQ(rate->Rating_Complete, 1);
    EXPECT_EQ(Store().Get_Int("Rate_Review_Popup_Data"), 1);

    rate->Rating_Complete = 0;
    // With the flow unavailable, even five stars must not lead to a launch.
    Services::Stand_In_Store_Review().Set_Flow_Available(false);
    ASSERT_TRUE(Asked_At(7));
    rate->Star_Clicked(5);
    rate->Rate_Clicked();
    Run_Frames(10);
    EXPECT_EQ(Services::Stand_In_Store_Review().Launch_Count(), 0);
}

TEST_F(Popups_Test, Switches_Apply_At_Once_And_Are_Stored_Only_When_The_Popup_Closes)
{
    Audio_Control* audio = GDG::Audio_Control.Get();
    settings->Show_Popup();
    EXPECT_TRUE(settings->Object().Active_Self());
    settings->Music_Button_Clicked();
    EXPECT_FALSE(settings->Music_On);
    EXPECT_FALSE(audio->Is_Layer_On(Audio_Control::e_Audio_Layers::Music));
    // Half alpha marks a switch that is off; the effects icon stays at 1 because just music was
    // tapped.
    EXPECT_FLOAT_EQ(settings->Music_Icon->Get_Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(settings->SFX_Icon->Get_Alpha(), 1.0f);
    auto* knob = settings->Music_Icon->Object().Find_Child("Knob")->Get_Component<Rect_Transform>();
    EXPECT_LT(knob->Get_Anchored_Position().x, 0.0f) << "the knob slides to off";
    EXPECT_FALSE(Store().Has_Key("Settings_Music_On"));

    // Killed before the popup closed: music is on again.
    Restart_And_Load();
    EXPECT_TRUE(settings->Music_On);
    EXPECT_TRUE(GDG::Audio_Control->Is_Layer_On(Audio_Control::e_Audio_Layers::Music));

    settings->Show_Popup();
    settings->Music_Button_Clicked();
    settings->SFX_Button_Clicked();
    settings->Haptics_Button_Clicked();
    settings->Hide_Popup();
    EXPECT_FALSE(settings->Object().Active_Self());
    // The default of 1 makes a key that was never written fail the check instead of passing as
    // off.
    EXPECT_EQ(Store().Get_Int("Settings_Music_On", 1), 0);
    EXPECT_EQ(Store().Get_Int("Settings_SFX_On", 1), 0);
    EXPECT_EQ(Store().Get_Int("Settings_Haptics_On", 1), 0);
    Restart_And_Load();
    // The pointer from before the restart belongs to the old scene.
    audio = GDG::Audio_Control.Get();
    EXPECT_FALSE(audio->Is_Layer_On(Audio_Control::e_Audio_Layers::Music));
    EXPECT_FALSE(audio->Is_Layer_On(Audio_Control::e_Audio_Layers::SFX));
    // Haptics has a flag of its own and is not an audio layer.
    EXPECT_FALSE(audio->Haptics_On);
}

TEST_F(Popups_Test, A_Message_Fades_In_Holds_And_Fades_Out)
{
    message->Show_Mesage("NOT ENOUGH COINS!");
    EXPECT_EQ(message->Get_Message(), "NOT ENOUGH COINS!");
    // Measured from the call: still fading in at 0.1 s, holding at 0.2 s (state 0), fading out at
    // 0.95 s (state -1), and inactive by 1.15 s.
    Run_Seconds(0.1);
    EXPECT_GT(Message_Alpha(), 0.4f);
    EXPECT_LT(Message_Alpha(), 1.0f);
    Run_Seconds(0.1);
    EXPECT_EQ(message->State, 0);
    EXPECT_FLOAT_EQ(Message_Alpha(), 1.0f);
    Run_Seconds(0.75);
    EXPECT_EQ(message->State, -1);
    EXPECT_TRUE(message->Object().Active_Self());
    Run_Seconds(0.2);
    EXPECT_FALSE(message->Object().Active_Self());
}

TEST_F(Popups_Test, A_Second_Message_Within_A_Fifth_Of_A_Second_Holds_A_Full_Cycle)
{
    message->Show_Mesage("NOT ENOUGH COINS!");
    Run_Seconds(0.2);
    message->Show_Mesage("NOT ENOUGH TICKETS!");
    EXPECT_EQ(message->Get_Message(), "NOT ENOUGH TICKETS!");
    Run_Seconds(0.85);
    EXPECT_TRUE(message->Object().Active_Self()) << "0.75 s held from the second message";
    // 0.85 + 0.3 = 1.15 s after the second message, the same span a single message takes to be
    // gone.
    Run_Seconds(0.3);
    EXPECT_FALSE(message->Object().Active_Self());

    message->Show_Mesage("Reach Level 5 to unlock!");
    Run_Seconds(0.3);
    // At 0.3 s the message is still holding, and 0.2 s later it would be too, so its going must
    // come from this call.
    message->Hide_Message();
    Run_Seconds(0.2);
    EXPECT_FALSE(message->Object().Active_Self()) << "hidden at once when asked";
}

TEST_F(Popups_Test, The_Flying_Banner_Slides_Between_Its_Positions_In_A_Second)
{
    Flying_Banner_Control* banner = ui->Flying_Banner_Control.Get();
    banner->Show_Banner();
    Run_Seconds(0.5);
    EXPECT_NE(banner->Object().Get_Transform().Local_Position(), banner->Show_Position);
    // 1.05 s in total: the slide takes one second, and the extra 0.05 s lets the last frame land
    // exactly on the target.
    Run_Seconds(0.55);
    EXPECT_EQ(banner->Object().Get_Transform().Local_Position(), banner->Show_Position);
    banner->Hide_Banner();
    Run_Seconds(1.05);
    EXPECT_EQ(banner->Object().Get_Transform().Local_Position(), banner->Hide_Position);
}
