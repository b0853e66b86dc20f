#include "Service_Test_Fixture.h"

#include "platform/external/Services.h"
#include "platform/external/Stand_In_Ad_Service.h"
#include "platform/external/Stand_In_Analytics_Service.h"
#include "platform/external/Stand_In_Attribution_Service.h"
#include "platform/external/Stand_In_Audio_Ad_Service.h"
#include "platform/external/Stand_In_In_Game_Ad_Service.h"
#include "platform/external/Stand_In_Remote_Config_Service.h"
#include "platform/external/Stand_In_Store_Review_Service.h"
#include "platform/util/Log_Capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using Services_Test = Service_Test_Fixture;

TEST_F(Services_Test, The_Interfaces_Lead_To_The_Installed_Stand_Ins)
{
    // Both sides are compared as pointers to the interface, so equal addresses mean the same
    // object and not just an equal type.
    EXPECT_EQ(&Services::Ads(), static_cast<Ad_Service*>(&Services::Stand_In_Ads()));
    EXPECT_EQ(&Services::Remote_Config(),
              static_cast<Remote_Config_Service*>(&Services::Stand_In_Remote_Config()));
    EXPECT_EQ(&Services::Analytics(), static_cast<Analytics_Service*>(&Services::Stand_In_Analytics()));
    EXPECT_EQ(&Services::Attribution(), static_cast<Attribution_Service*>(&Services::Stand_In_Attribution()));
    EXPECT_EQ(&Services::Audio_Ads(), static_cast<Audio_Ad_Service*>(&Services::Stand_In_Audio_Ads()));
    EXPECT_EQ(&Services::In_Game_Ads(), static_cast<In_Game_Ad_Service*>(&Services::Stand_In_In_Game_Ads()));
    EXPECT_EQ(&Services::Store_Review(),
              static_cast<Store_Review_Service*>(&Services::Stand_In_Store_Review()));
}

TEST_F(Services_Test, Installed_Stand_Ins_Write_Their_Events_Into_The_Save_Folder)
{
    // Make_Temp_Dir creates just the parent; the "save" folder itself does not exist yet and has
    // to come into being through the installed services.
    std::filesystem::path dir = Make_Temp_Dir() / "save";
    Services::Install_Stand_Ins(dir.string());
    Services::Analytics().Add_Design_Event("SHOP_3_1_SEND");
    Services::Attribution().Track_Event("abc123");
    EXPECT_TRUE(std::filesystem::exists(dir / "analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(dir / "attribution.jsonl"));
    EXPECT_EQ(Services::Stand_In_Analytics().File_Path(), (dir / "analytics.jsonl").string());
}

TEST_F(Services_Test, Without_A_Save_Folder_Events_Stay_In_Memory)
{
    // Nothing is installed here, so this relies on the reset in SetUp leaving the services without
    // a folder from an earlier test.
    Services::Analytics().Add_Design_Event("x");
    EXPECT_EQ(Services::Stand_In_Analytics().File_Path(), "");
    EXPECT_EQ(Services::Stand_In_Analytics().Events().size(), 1u);
}

TEST_F(Services_Test, Reset_Gives_Fresh_Services_And_Drops_Pending_Results)
{
    int displayed = 0;
    Services::Ads().Add_Interstitial_Displayed_Listener([&](const Ad_Impression&) { ++displayed; });
    bool rewarded = false;
    Services::Ads().Show_Rewarded_Video("Revive", [&](bool) { rewarded = true; });
    // Set after the request, this does not alter the video already asked for. It puts the service
    // in a state other than its initial one, so the check for Watch below shows that the reset
    // replaced it.
    Services::Stand_In_Ads().Set_Rewarded_Outcome(Stand_In_Ad_Service::e_Rewarded_Outcome::Skip);
    Services::Haptics().Play(Haptics::e_Haptic_Type::Success);

    Services::Reset();
    // The queue keeps being pumped after the reset, which gives a leftover reward callback the
    // chance to run and fail the test.
    Pump(10);
    EXPECT_FALSE(rewarded);
    EXPECT_EQ(Services::Stand_In_Ads().Get_Rewarded_Outcome(),
              Stand_In_Ad_Service::e_Rewarded_Outcome::Watch);
    EXPECT_TRUE(Services::Stand_In_Ads().Requests().empty());
    EXPECT_EQ(Services::Haptics().Total_Count(), 0);

    // The new service does show this interstitial, but the listener was registered with the old
    // one, so the counter stays 0.
    Services::Ads().Show_Interstitial("default");
    Pump(10);
    EXPECT_EQ(displayed, 0) << "listeners of the old service are gone";
}

TEST_F(Services_Test, Haptics_Are_Counted_Per_Type_Only_While_Enabled)
{
    Haptics& haptics = Services::Haptics();
    haptics.Play(Haptics::e_Haptic_Type::Medium_Impact);
    haptics.Play(Haptics::e_Haptic_Type::Medium_Impact);
    haptics.Play(Haptics::e_Haptic_Type::Success);
    // Switching off stops further counting and keeps the earlier counts: 2 medium impacts, 1
    // success and 0 failures give the total of 3.
    haptics.Set_Enabled(false);
    haptics.Play(Haptics::e_Haptic_Type::Failure);
    EXPECT_EQ(haptics.Count(Haptics::e_Haptic_Type::Medium_Impact), 2);
    EXPECT_EQ(haptics.Count(Haptics::e_Haptic_Type::Success), 1);
    EXPECT_EQ(haptics.Count(Haptics::e_Haptic_Type::Failure), 0);
    EXPECT_EQ(haptics.Count(Haptics::e_Haptic_Type::Light_Impact), 0);
    EXPECT_EQ(haptics.Total_Count(), 3);
    haptics.Reset_Counts();
    EXPECT_EQ(haptics.Total_Count(), 0);
}

TEST_F(Services_Test, Store_Review_Answers_Later_And_Launches_Only_After_A_Granted_Request)
{
    Store_Review_Service& review = Services::Store_Review();
    Stand_In_Store_Review_Service& stand_in = Services::Stand_In_Store_Review();

    // An optional tells "not answered yet" from "answered no", which a plain bool starting at
    // false could not.
    std::optional<bool> available;
    bool launched = false;
    review.Request_Review([&](bool a) { available = a; });
    EXPECT_FALSE(available);
    Pump(Stand_In_Store_Review_Service::Default_Result_Delay_Frames);
    EXPECT_EQ(available, true);
    review.Launch_Review([&] { launched = true; });
    EXPECT_FALSE(launched);
    Pump(Stand_In_Store_Review_Service::Default_Result_Delay_Frames);
    EXPECT_TRUE(launched);
    EXPECT_EQ(stand_in.Request_Count(), 1);
    EXPECT_EQ(stand_in.Launch_Count(), 1);

    // A grant is good for one launch; a declined request grants none.
    stand_in.Set_Flow_Available(false);
    review.Request_Review([&](bool a) { available = a; });
    Pump(Stand_In_Store_Review_Service::Default_Result_Delay_Frames);
    EXPECT_EQ(available, false);
    // Capturing starts here, after the declined request, so the single line expected below comes
    // from the refused launch alone.
    Log_Capture capture;
    launched = false;
    review.Launch_Review([&] { launched = true; });
    // One pump is enough for the refused launch to call back. The launch count stays at 1 from the
    // granted launch before.
    Pump(1);
    EXPECT_TRUE(launched) << "the caller still goes on";
    EXPECT_EQ(stand_in.Launch_Count(), 1);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(Services_Test, An_Audio_Ad_Is_Recorded_And_Finishes_Later)
{
    Audio_Ad_Service& audio = Services::Audio_Ads();
    int finished = 0;
    audio.Play_Skippable_Ad(true, 3.0f, [&] { ++finished; });
    EXPECT_TRUE(audio.Is_Playing());
    Log_Capture capture;
    // The two callbacks add different amounts, so the total shows which ran: 1 means the first
    // alone, 100 the ignored one alone, and 101 both.
    audio.Play_Skippable_Ad(false, 1.0f, [&] { finished += 100; }); // ignored while one plays
    EXPECT_EQ(capture.Lines().size(), 1u);
    Pump(Stand_In_Audio_Ad_Service::Default_Finish_Delay_Frames);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(audio.Is_Playing());
    // Only the first request is recorded, with its own arguments; the one ignored during playback
    // leaves no entry.
    EXPECT_EQ(Services::Stand_In_Audio_Ads().Take_Plays(),
              (std::vector<Stand_In_Audio_Ad_Service::Play_Request>{{true, 3.0f}}));
}

TEST_F(Services_Test, In_Game_Ads_Keep_Menu_Mode_And_Record_Pictures_While_Running)
{
    In_Game_Ad_Service& in_game = Services::In_Game_Ads();
    Stand_In_In_Game_Ad_Service& stand_in = Services::Stand_In_In_Game_Ads();
    EXPECT_TRUE(in_game.Is_Running());
    in_game.Set_Menu_Mode(true);
    EXPECT_TRUE(in_game.Is_Menu_Mode());
    in_game.Load_Cross_Promo_Ad_Image("Promo_02");
    in_game.Load_Cross_Promo_Ad_Image("Promo_05");
    EXPECT_EQ(stand_in.Current_Cross_Promo_Image(), "Promo_05");
    // Taking the images also empties the record, so the final check of Shown_Images concerns
    // Promo_01 alone.
    EXPECT_EQ(stand_in.Take_Shown_Images(), (std::vector<std::string>{"Promo_02", "Promo_05"}));

    stand_in.Set_Running(false);
    // Stopping the service makes menu mode read as false although it was set before. While
    // stopped, setting it again has no effect and new pictures are not recorded.
    EXPECT_FALSE(in_game.Is_Menu_Mode());
    in_game.Set_Menu_Mode(true);
    in_game.Load_Cross_Promo_Ad_Image("Promo_01");
    EXPECT_FALSE(in_game.Is_Menu_Mode());
    EXPECT_TRUE(stand_in.Shown_Images().empty());
}
