/*
 * Checks the daily mission window through its live objects: a test prepares the missions held by
 * control, opens the window through UI_Control, then reads widgets or clicks buttons. Mission
 * changes belong before Open(), because the panels take their content from the missions when the
 * window is shown. A claim or completion while it is open leads to a rebuild a frame later, so
 * buttons must then be fetched again from Daily_Mission_Panel_List. The remaining tests cover the
 * time format, the choice of layout, saving on close and the tutorial hook.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Back_Button.h"
#include "missions/Daily_Mission_Claim_Button.h"
#include "missions/Daily_Mission_Panel.h"
#include "missions/Mission_Fixture.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Remote_Config_Control.h"
#include "shop/Shop_Control.h"
#include "shop/Shop_Item.h"
#include "shop/TutorialPanelUI.h"

// Open() returns the layout UI_Control picks at that moment, so a remote value that should decide
// it has to be delivered first.
class Daily_Mission_Popup_Test : public Mission_Fixture
{
protected:
    Daily_Mission_Popup* Open()
    {
        GDG::UI_Control->ShowDailymissionPopup();
        return GDG::UI_Control->GetDailyMissionPopup();
    }
    // The index matches the panel index in Daily_Mission_Panel_List. at() throws on a missing
    // mission instead of reading past the end.
    Daily_Mission& Active(size_t i) { return *control->Active_Missions.at(i); }
    // The button belongs to one panel, so call this again after a rebuild to reach the current
    // one.
    static Daily_Mission_Claim_Button& Claim(Daily_Mission_Panel& panel) { return *panel.Claim_Button; }
};

TEST_F(Daily_Mission_Popup_Test, Opening_Shows_A_Panel_Per_Active_Mission_And_The_Time_Left)
{
    Active(0).Gold_Collected_Count = 500; // past any target
    // Without this second the timer could still read 24:00:00, and the "23:59:" check below would
    // fail.
    Run_Seconds(1.0);                     // a second into the period
    Daily_Mission_Popup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Object().Name(), "Old_Daily_Mission_Popup")
        << "the old layout until the remote says otherwise";
    EXPECT_TRUE(popup->Object().Active_In_Hierarchy());
    // The window starts at about 0.6 of its size and must have reached 1.0 after the half second
    // run further down.
    EXPECT_NEAR(popup->Get_Transform().Local_Scale().x, 0.6f, 0.01f) << "the window grows open";

    ASSERT_EQ(popup->Daily_Mission_Panel_List.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        Daily_Mission_Panel& panel = *popup->Daily_Mission_Panel_List[i];
        const Daily_Mission& mission = Active(i);
        SCOPED_TRACE(mission.Object().Name());
        EXPECT_EQ(panel.Mission.Get(), &mission);
        EXPECT_EQ(panel.Action_Text->Get_Text(), mission.Get_Action_Text());
        EXPECT_EQ(panel.Target_Text->Get_Text(), mission.Get_Target_Text());
        EXPECT_EQ(panel.Progress_Text->Get_Text(), mission.Get_Progress_Text());
        // The bar stops at full while the progress amount may exceed 1: 500 collected against a
        // target of 100 would be 5.0, shown as 1.0.
        EXPECT_NEAR(panel.Progress_Fill->Get_Fill_Amount(), std::min(1.0f, mission.Get_Progress_Amount()),
                    1e-6);
        const bool coins = mission.Reward_Type == Reward::Coins;
        EXPECT_EQ(panel.Coins_Group->Active_Self(), coins);
        EXPECT_EQ(panel.Tickets_Group->Active_Self(), mission.Reward_Type == Reward::Ticket);
        EXPECT_FALSE(panel.Shop_Item_Group->Active_Self());
        // A mission that does not pay coins is read as paying tickets here, which holds as long as
        // none of the three gives a shop item.
        EXPECT_EQ(coins ? panel.Coin_Text->Get_Text() : panel.Ticket_Text->Get_Text(),
                  std::to_string(coins ? mission.Give_Coins : mission.Give_Tickets));
    }
    EXPECT_EQ(popup->Big_Reward_Content->Child_Count(), 1u);

    Run_Seconds(0.5);
    EXPECT_FLOAT_EQ(popup->Get_Transform().Local_Scale().x, 1.0f);
    const std::string shown = popup->Timer_Text->Get_Text();
    // Eight characters fit HH:MM:SS. The seconds are left out of the comparison because they
    // depend on how many frames have run.
    EXPECT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown.substr(0, 6), "23:59:");
    // Two seconds are more than one step of the whole-second display, so the text has to differ.
    Run_Seconds(2.0);
    EXPECT_NE(popup->Timer_Text->Get_Text(), shown) << "counts down while open";
}

TEST_F(Daily_Mission_Popup_Test, The_Time_Left_Reads_In_Whole_Hours_And_An_Ended_Period_Reads_Zero)
{
    EXPECT_EQ(Daily_Mission_Popup::Format_Time_Left(86400), "24:00:00") << "a fresh period";
    EXPECT_EQ(Daily_Mission_Popup::Format_Time_Left(86399), "23:59:59");
    // 3 * 86400 + 3661 is 262861 seconds: 73 hours take 262800, and the remaining 61 give 01:01.
    // Hours run on past 24 and are not turned into days.
    EXPECT_EQ(Daily_Mission_Popup::Format_Time_Left(3 * 86400 + 3661), "73:01:01") << "a clock set back";
    EXPECT_EQ(Daily_Mission_Popup::Format_Time_Left(59), "00:00:59");
    EXPECT_EQ(Daily_Mission_Popup::Format_Time_Left(-7), "00:00:00");
}

TEST_F(Daily_Mission_Popup_Test, The_Remote_Value_Picks_The_New_Layout)
{
    Deliver_Remote({{"new_daily_mission_popup", "1"}});
    // Lets the delivered value take effect before Open() asks for the layout.
    Run_Frames(2);
    Daily_Mission_Popup* popup = Open();
    EXPECT_EQ(popup->Object().Name(), "Daily_Mission_Popup");
    EXPECT_TRUE(popup->Object().Active_Self());
    EXPECT_FALSE(GDG::UI_Control->Old_Daily_Mission_Popup->Object().Active_Self());
    EXPECT_EQ(popup->Daily_Mission_Panel_List.size(), 3u);
}

TEST_F(Daily_Mission_Popup_Test, The_Claim_Button_Follows_The_Mission_State)
{
    // The three cases are a completed mission, one that can be finished by video and one that
    // offers neither. They are set before Open() so that the first build shows them.
    Active(0).State = State::Completed;
    Active(1).RV_Claim = true;
    Active(2).RV_Claim = false;
    Daily_Mission_Popup* popup = Open();
    Daily_Mission_Claim_Button& done = Claim(*popup->Daily_Mission_Panel_List[0]);
    Daily_Mission_Claim_Button& video = Claim(*popup->Daily_Mission_Panel_List[1]);
    Daily_Mission_Claim_Button& waiting = Claim(*popup->Daily_Mission_Panel_List[2]);

    EXPECT_TRUE(done.Button->Is_Interactable());
    EXPECT_EQ(done.Button_Text->Get_Text(), "CLAIM");
    EXPECT_EQ(done.Button_Image->Get_Colour(), done.Active_Color);
    EXPECT_TRUE(done.Is_Attention_Animation_On());

    EXPECT_TRUE(video.Button->Is_Interactable());
    EXPECT_TRUE(video.RV_Group->Active_Self());
    EXPECT_FALSE(video.Regular_Group->Active_Self());
    EXPECT_FALSE(video.Is_Attention_Animation_On());

    EXPECT_FALSE(waiting.Button->Is_Interactable());
    EXPECT_EQ(waiting.Button_Image->Get_Colour(), waiting.Inactive_Color);
    EXPECT_TRUE(waiting.Regular_Group->Active_Self());

    // A tap claims; the popup is rebuilt with the same three missions.
    const Daily_Mission* first = &Active(0);
    done.Button->Click();
    EXPECT_EQ(first->State, State::Claimed);
    EXPECT_EQ(done.Button_Text->Get_Text(), "CLAIMED") << "the tapped panel turns at once";
    // The rebuild waits for the next frame, so the clicked panel outlives its own click and could
    // still be read above.
    Run_Frames(1);
    ASSERT_EQ(popup->Daily_Mission_Panel_List.size(), 3u);
    Daily_Mission_Claim_Button& claimed = Claim(*popup->Daily_Mission_Panel_List[0]);
    EXPECT_NE(&claimed, &done) << "a new panel";
    EXPECT_EQ(popup->Daily_Mission_Panel_List[0]->Mission.Get(), first);
    EXPECT_FALSE(claimed.Button->Is_Interactable());
    EXPECT_EQ(claimed.Button_Text->Get_Text(), "CLAIMED");
    EXPECT_EQ(claimed.Button_Text->Get_Colour(), claimed.Claimed_Text_Color);
    EXPECT_EQ(claimed.Button_Image->Get_Colour(), claimed.Claimed_Color);
    // Old panels left under the content would make this 6.
    EXPECT_EQ(popup->Daily_Mission_Content->Child_Count(), 3u) << "the old panels are gone";
}

TEST_F(Daily_Mission_Popup_Test, A_Mission_Completing_While_Open_Turns_Its_Button_Claimable)
{
    Daily_Mission* walk = Make_Mission("Walk_Ten_Meters", Kind::Walk);
    walk->Walk_Meters = 10;
    // The mission goes into Missions as well as the active names before Init_Active_Missions picks
    // it up. Being first in the names gives it panel 0.
    control->Missions.insert(control->Missions.begin(), Ref<Daily_Mission>(walk));
    control->Active_Mission_Names.insert(control->Active_Mission_Names.begin(), walk->Object().Name());
    control->Init_Active_Missions();
    Daily_Mission_Popup* popup = Open();
    // Lets the opening finish at full size, so the 0.6 scale checked at the end can only come from
    // a second opening.
    Run_Seconds(0.5);
    EXPECT_FALSE(Claim(*popup->Daily_Mission_Panel_List[0]).Button->Looks_Interactable());
    control->Walked(10.0f);
    ASSERT_EQ(walk->State, State::Completed);
    Run_Frames(1);
    Daily_Mission_Claim_Button& button = Claim(*popup->Daily_Mission_Panel_List[0]);
    // Looks_Interactable checks the appearance, which is already right while the window is still
    // growing and not yet answering taps.
    EXPECT_TRUE(button.Button->Looks_Interactable()) << "answering once the popup has opened again";
    EXPECT_TRUE(button.Is_Attention_Animation_On());
    EXPECT_NEAR(popup->Get_Transform().Local_Scale().x, 0.6f, 0.05f) << "shown again with its opening";
}

TEST_F(Daily_Mission_Popup_Test, Closing_By_Button_Or_Back_Key_Saves)
{
    Daily_Mission_Popup* popup = Open();
    // Taken after opening, so only saves made from here on count.
    const int saves = Count("saved");
    ASSERT_TRUE(Back_Button::Close_Topmost(Get_Engine()));
    EXPECT_FALSE(popup->Object().Active_Self());
    EXPECT_EQ(Count("saved"), saves + 1);

    Open();
    Game_Object* close = popup->Object().Find_Child("Window/Close_Button");
    ASSERT_NE(close, nullptr);
    close->Get_Component<Button>()->Click();
    EXPECT_FALSE(popup->Object().Active_Self());
    // Exactly two in total: one for each close, and none for opening the window again.
    EXPECT_EQ(Count("saved"), saves + 2);
}

TEST_F(Daily_Mission_Popup_Test, The_Tutorial_Hook_Points_At_A_Claimable_Button_At_Level_Five_Once)
{
    Active(1).State = State::Completed;
    Daily_Mission_Popup* popup = Open();
    TutorialPanelUI* tutorial = GDG::UI_Control->Tutorial_Panel_UI.Get();
    ASSERT_NE(tutorial, nullptr);

    // The index starts at 0, so 4 is level five and 3, tried below, is level four.
    game->Current_Level_Index = 4;
    popup->HandleShowingDailyMissionTutorial();
    EXPECT_FALSE(tutorial->Object().Active_Self()) << "only with the new first-time flow";

    // Changes the entry already loaded. If the key were not in the list, nothing would change and
    // the tutorial check at index 4 would fail.
    for (auto& [key, value] : GDG::Remote_Config_Control->Config_Values)
        if (key == "t11_new_ftue")
            value = "1";
    game->Current_Level_Index = 3;
    popup->HandleShowingDailyMissionTutorial();
    EXPECT_FALSE(tutorial->Object().Active_Self());

    game->Current_Level_Index = 4;
    popup->HandleShowingDailyMissionTutorial();
    EXPECT_TRUE(tutorial->Object().Active_Self());
    ASSERT_EQ(tutorial->ButtonsList.size(), 1u) << "the one claimable button";
    EXPECT_EQ(Store().Get_Int("Tutorial_DailyMission", 0), 1);

    // Hidden by hand, so a second showing would be visible. The stored 1 has to prevent it
    // although level and remote value still fit.
    tutorial->Object().Set_Active(false);
    popup->HandleShowingDailyMissionTutorial();
    EXPECT_FALSE(tutorial->Object().Active_Self()) << "once per install";
}

TEST_F(Daily_Mission_Popup_Test, An_Item_Reward_Shows_The_Item_Picture_Alone)
{
    Active(2).Reward_Type = Reward::Shop_Item;
    Active(2).Give_Shop_Item = GDG::Shop_Control->Get_Shop_Items().at(0)->Name();
    Daily_Mission_Popup* popup = Open();
    Daily_Mission_Panel& panel = *popup->Daily_Mission_Panel_List.at(2);
    EXPECT_TRUE(panel.Shop_Item_Group->Active_Self());
    EXPECT_FALSE(panel.Coins_Group->Active_Self());
    EXPECT_FALSE(panel.Tickets_Group->Active_Self());
    EXPECT_EQ(panel.Shop_Item_Image->Get_Sprite(), Active(2).Get_Shop_Item_Image());
    // Needed beside the comparison above, which would also pass if both pictures were empty.
    EXPECT_NE(panel.Shop_Item_Image->Get_Sprite(), "");
}
