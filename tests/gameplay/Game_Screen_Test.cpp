/*
 * Starts the real main scene, then changes the wallet, trip states, remote values and level index
 * directly and checks what the game screen and its parts show in answer. SetUp runs the game until
 * "level_ready" and only then takes the screen and the game control from GDG, and the tests work
 * through these two. The steps within a test build on each other, since balances, trip states and
 * the stored tutorial flag carry over from one check to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Action_Words.h"
#include "gameplay/Game_Screen.h"
#include "gameplay/Left_Destinations_Bubble.h"
#include "platform/external/Services.h"
#include "platform/external/Stand_In_Audio_Ad_Service.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Horizontal_Layout_Group.h"
#include "platform/ui/Text.h"
#include "platform/util/Log_Capture.h"
#include "progression/Bonus_Level_List.h"
#include "progression/Bonus_Levels_Control.h"
#include "progression/Game_Control.h"
#include "progression/Remote_Config_Control.h"
#include "shop/TutorialPanelUI.h"
#include "support/Main_Scene_Fixture.h"

namespace
{
// The game screen of the real main scene, on the first level.
class Game_Screen_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        // A fatal failure here makes gtest skip the test body, so no test runs with screen and
        // game still null.
        ASSERT_TRUE(Run_Until("level_ready"));
        screen = GDG::UI_Control->Game_Screen.Get();
        game = GDG::Game_Control.Get();
    }

    // The path starts below the UI control's object, with slashes between levels. Check the result
    // for null before using it.
    Game_Object* At(const char* path) const
    {
        Game_Object* ui = &GDG::UI_Control->Object();
        return ui->Find_Child(path);
    }
    static std::string Shown(const Ref<Text>& text) { return text ? text->Get_Text() : "<none>"; }
    void Set_Remote(const std::string& key, const char* value)
    {
        // Overwrites only a key that is already in the list. An unknown key changes nothing and
        // reports nothing.
        for (auto& [k, v] : GDG::Remote_Config_Control->Config_Values)
            if (k == key)
                v = value;
    }

    Game_Screen* screen = nullptr;
    Game_Control* game = nullptr;
};

TEST_F(Game_Screen_Test, The_Balances_Follow_Every_Wallet_Change_At_Once)
{
    ASSERT_TRUE(screen->Object().Active_In_Hierarchy());
    // The exact texts rely on a wallet that starts at zero: 1234 earned, then 1000 spent, leaves
    // 234. No frame runs in between, so the text has to change within the call itself.
    game->Earn_Coins(1234, true);
    EXPECT_EQ(Shown(screen->Coins_Indicator), "1234");
    game->Earn_Tickets(3, true);
    EXPECT_EQ(Shown(screen->Tickets_Indicator), "3");
    EXPECT_TRUE(game->Spend_Coins(1000));
    EXPECT_EQ(Shown(screen->Coins_Indicator), "234");
    // What remains after the loss is read from the game, so these two checks prove that text and
    // wallet agree, not how much was taken.
    game->Lose_Current_Level_Coins_And_Tickets();
    EXPECT_EQ(Shown(screen->Coins_Indicator), std::to_string(game->Coins));
    EXPECT_EQ(Shown(screen->Tickets_Indicator), std::to_string(game->Tickets));

    // The groups are switched off and on a frame later to lay out the new widths.
    Run_Frames(2);
    EXPECT_TRUE(screen->Coins_Indicator_Group->Enabled());
    EXPECT_TRUE(screen->Tickets_Indicator_Group->Enabled());
}

TEST_F(Game_Screen_Test, The_Bubble_Counts_The_Trips_Still_Closed_On_Regular_Levels_Only)
{
    Left_Destinations_Bubble* bubble = screen->Left_Destinations_Bubble.Get();
    Bonus_Levels_Control* bonus = game->Bonus_Levels_Control.Get();
    const size_t count = bonus->Bonus_Level_Lists.size();
    // The test uses indices 0 to 3 and takes up to 4 off the count. With five lists the bubble
    // goes through 3, 1 and 2.
    ASSERT_GE(count, 5u);
    // Every list gets the same state first, so the expected numbers don't depend on how the scene
    // set them up.
    for (auto& list : bonus->Bonus_Level_Lists)
        list->State = Bonus_Level_List::e_Item_State::Buyable;
    bonus->Bonus_Level_Lists[1]->State = Bonus_Level_List::e_Item_State::Owned;
    bonus->Bonus_Level_Lists[3]->State = Bonus_Level_List::e_Item_State::Coming_Soon;
    bubble->Show_Bubble();
    EXPECT_TRUE(bubble->Object().Active_Self());
    EXPECT_EQ(Shown(bubble->Destinations_Text), std::to_string(count - 2) + " cities to go!")
        << "neither the owned trip nor the one coming soon is counted";

    // Lists 0 and 2 join the owned list 1 and the coming list 3, which makes four that don't
    // count.
    bonus->Unlock_Level_List(bonus->Bonus_Level_Lists[0]->Name());
    bonus->Unlock_Level_List(bonus->Bonus_Level_Lists[2]->Name());
    bubble->Show_Bubble();
    EXPECT_EQ(Shown(bubble->Destinations_Text), std::to_string(count - 4) + " cities to go!");

    // A trip that opens later counts from then on.
    bonus->Bonus_Level_Lists[3]->State = Bonus_Level_List::e_Item_State::Buyable;
    bubble->Show_Bubble();
    EXPECT_EQ(Shown(bubble->Destinations_Text), std::to_string(count - 3) + " cities to go!");

    // Index 0 is already a trip, so the bubble must hide although there are still cities left to
    // count.
    game->Current_Bonus_Level_List_Index = 0;
    bubble->Show_Bubble();
    EXPECT_FALSE(bubble->Object().Active_Self()) << "on a trip";
}

TEST_F(Game_Screen_Test, Showing_Starts_The_Shop_Tutorial_Only_On_Level_Index_4_Of_The_New_First_Time_Flow)
{
    Game_Object* panel = &GDG::UI_Control->Tutorial_Panel_UI->Object();
    struct Case
    {
        const char* new_ftue;
        int level_index;
        bool tutorial;
    } cases[] = {{"1", 3, false}, {"0", 4, false}, {"1", 4, true}};
    // The case that shows the tutorial has to come last: it leaves Tutorial_Shop at 1 in the
    // store, and the other cases expect 0 there.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.new_ftue) + " at " + std::to_string(c.level_index));
        // Switched off before each case, so an active panel can only come from the Show below.
        panel->Set_Active(false);
        Set_Remote(Remote_Config_Control::new_ftue, c.new_ftue);
        game->Current_Level_Index = c.level_index;
        screen->Show();
        EXPECT_EQ(panel->Active_Self(), c.tutorial);
        EXPECT_EQ(Store().Get_Int("Tutorial_Shop", 0), c.tutorial ? 1 : 0);
    }
    // The remote value and level index are still those of the last case, so only the stored flag
    // can keep the panel closed.
    panel->Set_Active(false);
    screen->Show();
    EXPECT_FALSE(panel->Active_Self()) << "once per install";
}

TEST_F(Game_Screen_Test, The_Start_Button_Hides_Its_Elements_And_Asks_For_An_Audio_Ad_A_Second_Later)
{
    Game_Object* shop = &screen->Shop_Button->Object();
    int started = 0;
    screen->Show_Start_Button([&started] { ++started; });
    Game_Object* start_button = screen->Tap_To_Start_Button.Get();
    ASSERT_TRUE(start_button->Active_Self());
    // The capture has to exist before the click to catch the line logged during it.
    Log_Capture log;
    start_button->Get_Component<Button>()->Click();
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(start_button->Active_Self());
    EXPECT_FALSE(shop->Active_Self());
    const auto lines = log.Texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "audioAds launched !!!"), lines.end());

    auto& audio_ads = Services::Stand_In_Audio_Ads();
    audio_ads.Take_Plays();
    // The two waits bracket the second: nothing may be requested by 0.9 s, and the request must be
    // there by 1.1 s. Comparing the whole list also catches a second request.
    Run_Seconds(0.9);
    EXPECT_TRUE(audio_ads.Plays().empty());
    Run_Seconds(0.2);
    EXPECT_EQ(audio_ads.Take_Plays(), (std::vector<Stand_In_Audio_Ad_Service::Play_Request>{{true, 3.0f}}));

    screen->Show();
    EXPECT_TRUE(shop->Active_Self()) << "shown again with the screen";
}

TEST_F(Game_Screen_Test, A_Special_Level_Popup_Closes_With_Its_Button)
{
    Game_Object* popup = At("PopUp_Gold_Rush");
    ASSERT_NE(popup, nullptr);
    // Opened directly, so only the closing by the button is tested, not what brings the popup up.
    popup->Set_Active(true);
    Game_Object* got_it = popup->Find_Child("Card/GotIt_Button");
    ASSERT_NE(got_it, nullptr);
    got_it->Get_Component<Button>()->Click();
    EXPECT_FALSE(popup->Active_Self());
}

TEST_F(Game_Screen_Test, A_Second_Word_Stops_The_First_Ones_Pop_And_Starts_From_Scale_1)
{
    Action_Words* words = screen->Action_Words.Get();
    ASSERT_GE(words->Words.size(), 2u);
    words->Show_Word();
    // A handle of its own to the first tween, so it can still be asked about after the second
    // Show_Word.
    Tween first = words->Anim_Tween;
    // Ten frames bring the pop partway. The assertion after them makes sure it hasn't ended by
    // itself, which would leave the second call nothing to stop.
    Run_Frames(10);
    ASSERT_TRUE(first.Is_Active());
    words->Show_Word();
    EXPECT_FALSE(first.Is_Active());
    // No frame has run since the second call, so the new word must still be at exactly scale 1,
    // and the first word must be gone.
    int shown = 0;
    for (auto& w : words->Words)
        if (w->Active_Self())
        {
            ++shown;
            EXPECT_EQ(w->Get_Transform().Local_Scale(), Vec3::One());
        }
    EXPECT_EQ(shown, 1);

    words->Disable_Words();
    // Clears the word left from before; otherwise it would look as if Show_Word had shown one
    // while disabled.
    words->Hide_All_Words();
    words->Show_Word();
    for (auto& w : words->Words)
        EXPECT_FALSE(w->Active_Self()) << "no words while disabled";
    words->Enable_Words();
    words->Show_Word();
    EXPECT_TRUE(words->Object().Active_Self());
}
} // namespace
