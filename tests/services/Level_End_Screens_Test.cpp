#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Back_Button.h"
#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Character_Control.h"
#include "gameplay/Player_Control.h"
#include "platform/external/Ad_Request.h"
#include "platform/external/Stand_In_Ad_Service.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Text.h"
#include "progression/Game_Control.h"
#include "services/Delay_Show_Element.h"
#include "services/Level_Completed_Screen.h"
#include "services/Level_Failed_Screen.h"
#include "services/RV_Gauge_Claimer.h"
#include "support/Main_Scene_Fixture.h"

// The end screens as the main scene has them, opened on a level that is ready to play.
class Level_End_Screens_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        // The screens need a level that is ready; a failed ASSERT in SetUp keeps the test body
        // from running.
        ASSERT_TRUE(Run_Until("level_ready", 10));
        game = GDG::Game_Control.Get();
        player = GDG::Player_Control.Get();
        completed = GDG::UI_Control->Level_Completed_Screen.Get();
        failed = GDG::UI_Control->Level_Failed_Screen.Get();
        gauge = completed->RV_Gauge_Claimer.Get();
        ASSERT_NE(gauge, nullptr);
        // Discards requests made during start-up, so that the placement lists hold just what the
        // test caused.
        Services::Stand_In_Ads().Take_Requests();
    }

    // The balance already includes the earned coins once. With earned 120 and balance 1000, a 3x
    // video therefore adds 240, not 360. The amounts must be set before Show, which opens the
    // screen on them.
    void Open_Completed(int earned, int finish_multiplier, int balance)
    {
        game->Current_Level_Coins = earned;
        game->Coins = balance;
        player->Multiply_Amount = finish_multiplier;
        completed->Show([this] { ++next_clicks; });
        Run_Frames(1);
    }

    // A missing text gives a readable mismatch instead of a null dereference.
    static std::string Text_Of(const Ref<Text>& text) { return text ? text->Get_Text() : "<none>"; }
    Game_Object* Find(const char* path) { return Get_Engine().Main_Scene()->Find(path); }

    // Empties the whole request list, other kinds included, so a second call returns just the
    // requests made since the first.
    std::vector<std::string> Rewarded_Placements()
    {
        std::vector<std::string> placements;
        for (const Ad_Request& r : Services::Stand_In_Ads().Take_Requests())
            if (r.Kind == "rewarded")
                placements.push_back(r.Placement);
        return placements;
    }

    Game_Control* game = nullptr;
    Player_Control* player = nullptr;
    Level_Completed_Screen* completed = nullptr;
    Level_Failed_Screen* failed = nullptr;
    RV_Gauge_Claimer* gauge = nullptr;
    int next_clicks = 0;
};

TEST_F(Level_End_Screens_Test, The_Needle_Angle_Picks_The_Multiplier)
{
    struct Case
    {
        float angle;
        float folded;
        int multiplier;
    };
    // The sign does not matter: below 19 degrees pays 5, from 19 to 56 inclusive pays 3, and
    // beyond that 2. Angles above 180 are folded by taking off 360, so 304 becomes -56 and still
    // pays 3, while 180 itself stays.
    const Case cases[] = {{0, 0, 5},     {10, 10, 5},   {18.9f, 18.9f, 5}, {19, 19, 3},   {-19, -19, 3},
                          {56, 56, 3},   {-56, -56, 3}, {56.1f, 56.1f, 2}, {85, 85, 2},   {200, -160, 2},
                          {340, -20, 3}, {350, -10, 5}, {304, -56, 3},     {180, 180, 2}, {-90, -90, 2}};
    Open_Completed(100, 1, 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        gauge->Set_Needle_Angle(c.angle);
        Run_Frames(1);
        EXPECT_NEAR(gauge->Needle_Angle, c.folded, 0.01f);
        EXPECT_EQ(gauge->Current_Multiplier_Amount, c.multiplier);
        EXPECT_EQ(Text_Of(gauge->Instant_Offer_Amount), std::to_string(100 * c.multiplier));
    }
}

TEST_F(Level_End_Screens_Test, The_Needle_Swings_Until_The_Tap)
{
    Open_Completed(50, 1, 0);
    std::vector<float> seen;
    // Takes 40 samples, 3 frames apart, so 120 frames of swing must pass 56 degrees on both sides.
    for (int i = 0; i < 40; ++i)
    {
        Run_Frames(3);
        seen.push_back(gauge->Needle_Angle);
    }
    const auto [lo, hi] = std::minmax_element(seen.begin(), seen.end());
    EXPECT_LT(*lo, -56.0f) << "it reaches the x2 zone on the right";
    EXPECT_GT(*hi, 56.0f) << "and on the left";
    gauge->Offer_Clicked();
    Run_Frames(1);
    const float stopped = gauge->Needle_Angle;
    Run_Seconds(1);
    EXPECT_EQ(gauge->Needle_Angle, stopped);
}

TEST_F(Level_End_Screens_Test, A_Video_Ending_After_Its_Screen_Closed_Pays_But_Leaves_The_Next_Attempts_Coins)
{
    Open_Completed(120, 1, 1000);
    // Starts the video with a given multiplier, without the needle or the gauge's 0.7 s wait.
    completed->RV_Clicked(3);
    // The player goes on before the video reports: the next attempt has earned 7 coins.
    completed->Object().Set_Active(false);
    game->Current_Level_Coins = 7;
    Run_Frames(5); // watched
    // 1000 + 120 * (3 - 1), worked out from the 120 coins of the closed screen and not from the 7
    // set since.
    EXPECT_EQ(game->Coins, 1240) << "the watched video still pays its multiple";
    EXPECT_EQ(game->Current_Level_Coins, 7) << "a give-up of the next attempt takes back only its own coins";
}

TEST_F(Level_End_Screens_Test, A_Watched_Video_Pays_The_Multiple_Of_The_Earned_Coins)
{
    Open_Completed(120, 4, 1000);
    EXPECT_EQ(Text_Of(completed->Earned_Coins), "120");
    EXPECT_EQ(Text_Of(completed->Finish_Multiply_Text), "4X");
    EXPECT_FALSE(completed->Button_3X->Active_Self());
    gauge->Set_Needle_Angle(10);
    Run_Frames(1);
    EXPECT_EQ(Text_Of(gauge->Instant_Offer_Amount), "600");

    gauge->Offer_Clicked();
    // 0.6 s and then 0.2 s more put one check on each side of the 0.7 s wait.
    Run_Seconds(0.6);
    EXPECT_TRUE(Rewarded_Placements().empty()) << "the choice waits 0.7 s";
    Run_Seconds(0.2);
    EXPECT_EQ(Rewarded_Placements(), std::vector<std::string>{"Level_End"});
    EXPECT_EQ(completed->RV_Multiplier, 5);
    Run_Frames(5); // watched
    // The 5x video adds the four missing shares: 1000 + 120 * 4 = 1480. The earned amount becomes
    // 120 * 5 = 600, and the finish multiplier shown goes from 4 to 4 * 5 = 20.
    EXPECT_EQ(game->Coins, 1480);
    EXPECT_EQ(game->Current_Level_Coins, 600);
    EXPECT_EQ(completed->Earned, 600);
    EXPECT_EQ(Text_Of(completed->Earned_Coins), "600");
    EXPECT_EQ(Text_Of(completed->Finish_Multiply_Text), "20X");
    EXPECT_FALSE(completed->Offer_Buttons->Active_Self());
    EXPECT_TRUE(completed->After_Offer_Buttons->Active_Self());
    Game_Object* screen = &completed->Object();
    // The flying coins are children of the screen, so its child count shows them leaving and
    // landing.
    const size_t children_in_flight = screen->Child_Count();
    EXPECT_GT(children_in_flight, 5u) << "coins fly to the balance";
    Run_Seconds(1.5);
    EXPECT_EQ(Text_Of(completed->Total_Coins), "1480") << "the balance has counted up";
    EXPECT_LT(screen->Child_Count(), children_in_flight) << "landed coins are gone";

    // The multiplier carries over to the next level's offer text.
    Open_Completed(10, 2, 0);
    // 10 earned coins times the 5 kept from the last video, before the needle is set again.
    // Opening also brings the offer buttons back in place of the after-offer ones.
    EXPECT_EQ(Text_Of(completed->Offer_Coins), "50");
    EXPECT_TRUE(completed->Offer_Buttons->Active_Self());
    EXPECT_FALSE(completed->After_Offer_Buttons->Active_Self());
}

TEST_F(Level_End_Screens_Test, A_Second_Tap_Within_Five_Seconds_Does_Nothing)
{
    // A skipped video pays nothing and leaves the offer open, so the same screen can be tapped
    // again.
    Services::Stand_In_Ads().Set_Rewarded_Outcome(Stand_In_Ad_Service::e_Rewarded_Outcome::Skip);
    Open_Completed(120, 1, 0);
    // 40 degrees is worth 3. The second tap, 3 s later, has the needle at 0, worth 5, so a
    // multiplier still at 3 proves that it was ignored.
    gauge->Set_Needle_Angle(40);
    gauge->Offer_Clicked();
    Run_Seconds(3);
    gauge->Set_Needle_Angle(0);
    gauge->Offer_Clicked();
    Run_Seconds(1.5);
    EXPECT_EQ(Rewarded_Placements(), std::vector<std::string>{"Level_End"})
        << "one callback, from the first tap";
    EXPECT_EQ(completed->RV_Multiplier, 3);
    EXPECT_EQ(game->Coins, 0) << "a skipped video pays nothing";
    EXPECT_EQ(Text_Of(completed->Earned_Coins), "120");
    EXPECT_TRUE(completed->Offer_Buttons->Active_Self()) << "the screen stays as it was";

    Run_Seconds(1); // the lock-out is over
    // About 5.5 s after the first tap. The needle still stands at 0, so this tap asks for 5.
    gauge->Offer_Clicked();
    Run_Seconds(1);
    EXPECT_EQ(Rewarded_Placements(), std::vector<std::string>{"Level_End"});
    EXPECT_EQ(completed->RV_Multiplier, 5);
}

TEST_F(Level_End_Screens_Test, The_Skip_And_Retry_Buttons_Show_After_Two_And_A_Half_Seconds)
{
    Game_Object* skip = Find("UI/Level_Completed_Screen/Card/Offer_Buttons/No_Thanks_Button");
    ASSERT_NE(skip, nullptr);
    Open_Completed(10, 1, 0);
    EXPECT_FALSE(skip->Active_Self());
    Run_Seconds(2.4);
    EXPECT_FALSE(skip->Active_Self());
    // Opened again meanwhile: the first opening's showing does not come early.
    completed->Hide();
    Open_Completed(10, 1, 0);
    // Now 2.6 s after the first opening but 0.2 s after the second: a timer left over from the
    // first would already have shown the button.
    Run_Seconds(0.2);
    EXPECT_FALSE(skip->Active_Self());
    Run_Seconds(2.4);
    EXPECT_TRUE(skip->Active_Self());
    skip->Get_Component<Button>()->Click();
    EXPECT_EQ(next_clicks, 1);
    completed->Hide();

    Game_Object* retry = Find("UI/Level_Failed_Screen/Retry_Button");
    int next = 0, revive = 0;
    failed->Show([&] { ++next; }, [&] { ++revive; });
    Run_Frames(1);
    EXPECT_TRUE(Find("UI/Level_Failed_Screen/Revive_Button")->Active_In_Hierarchy());
    EXPECT_FALSE(retry->Active_Self());
    EXPECT_FALSE(Back_Button::Close_Topmost(Get_Engine())) << "no way back before the retry shows";
    Run_Seconds(2.6);
    EXPECT_TRUE(retry->Active_Self());
    // Reviving runs its callback but leaves the retry reachable, so the back button can still
    // press it afterwards.
    failed->Revive_Clicked();
    EXPECT_TRUE(Back_Button::Close_Topmost(Get_Engine())) << "back is the retry";
    EXPECT_EQ(revive, 1);
    EXPECT_EQ(next, 1);
}

namespace
{
TEST_F(Level_End_Screens_Test, The_Failed_Screen_Fades_In_Once_The_Fall_Has_Been_Seen)
{
    struct Case
    {
        bool ragdoll;
        // Seconds after the opening: still fully transparent at the first, fully opaque by the
        // second. A fall moves both 0.6 s later than a slide.
        double hidden_until, shown_by;
    } cases[] = {{false, 0.3, 0.75}, {true, 0.9, 1.35}}; // the fall last: it ends her stepping
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.ragdoll ? "a fall" : "a slide");
        if (c.ragdoll)
            player->Character_Control->Enable_Ragdoll();
        int revive = 0;
        failed->Show([] {}, [&] { ++revive; });
        auto* group = failed->Object().Get_Component<Canvas_Group>();
        ASSERT_NE(group, nullptr);
        Run_Frames(1);
        EXPECT_FLOAT_EQ(group->Get_Alpha(), 0.0f);
        EXPECT_FALSE(group->Blocks_Raycasts) << "a tap during the fall does not press a hidden button";
        Run_Seconds(c.hidden_until);
        EXPECT_FLOAT_EQ(group->Get_Alpha(), 0.0f);
        // Runs just the remaining 0.45 s, so that the total since the opening is shown_by.
        Run_Seconds(c.shown_by - c.hidden_until);
        EXPECT_FLOAT_EQ(group->Get_Alpha(), 1.0f);
        EXPECT_TRUE(group->Blocks_Raycasts);
        // Its buttons answer from the start: the screen is open, only not yet seen.
        failed->Revive_Clicked();
        EXPECT_EQ(revive, 1);
        // Closes the screen so that the next case starts from a fresh opening.
        failed->Hide();
    }
}
} // namespace
