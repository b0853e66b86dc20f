#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GDG.h"
#include "platform/external/Ad_Request.h"
#include "platform/external/Stand_In_Ad_Service.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"
#include "progression/Game_Control.h"
#include "services/Monetization_Control.h"
#include "support/Main_Scene_Fixture.h"

namespace
{
// Who was paid, by address only: paying a destroyed offerer must show here, not as a crash.
std::vector<const void*> g_Paid;

// A screen that offers a video and is paid through its own method.
class Video_Offerer : public Component
{
public:
    static void Reflect(Reflector&) {}
    void Pay() { g_Paid.push_back(this); }
};
STOMP_REGISTER_LOCAL_COMPONENT(Video_Offerer);
} // namespace

// The ad policy in the running game: real time moves with the frames.
class Monetization_Control_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        Run_Frames(1);
        ads = &Services::Stand_In_Ads();
        control = GDG::Monetization_Control.Get();
        ads->Take_Requests();
    }

    // Interstitial requests since the last call.
    int Interstitials()
    {
        int n = 0;
        for (const Ad_Request& r : ads->Take_Requests())
            if (r.Kind == "interstitial")
            {
                EXPECT_EQ(r.Placement, "default");
                ++n;
            }
        return n;
    }

    Stand_In_Ad_Service* ads = nullptr;
    Monetization_Control* control = nullptr;
};

TEST_F(Monetization_Control_Test, The_Banner_Shows_Once_At_Start_Up)
{
    EXPECT_TRUE(ads->Is_Banner_Shown());
    Run_Seconds(1);
    EXPECT_TRUE(ads->Is_Banner_Shown());
}

TEST_F(Monetization_Control_Test, Interstitials_Are_Spaced_From_The_Last_One_Displayed)
{
    control->Show_Interstitial("Level_Complete");
    EXPECT_EQ(Interstitials(), 0) << "none in the first 30 seconds";

    Run_Seconds(31);
    control->Show_Interstitial("Level_Complete");
    EXPECT_EQ(Interstitials(), 1);
    Run_Frames(5); // displayed
    EXPECT_NEAR(control->Last_Ad_Watch_Time, Time::Unscaled_Time(), 0.2);

    Run_Seconds(20);
    control->Show_Interstitial("Level_Complete");
    EXPECT_EQ(Interstitials(), 0) << "20 s after the last one";
    Run_Seconds(11);
    control->Show_Interstitial("Level_Fail");
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(Monetization_Control_Test, The_Shipped_Interval_Is_30_Seconds_To_The_Edge)
{
    // The main scene does not set the interval: the default is what ships.
    EXPECT_EQ(control->Ad_Watch_Interval, 30.0f);
    Run_Seconds(40);
    struct Case
    {
        float since_last;
        int interstitials;
    };
    for (const Case& c : {Case{29.9f, 0}, Case{30.1f, 1}})
    {
        control->Last_Ad_Watch_Time = float(Time::Unscaled_Time()) - c.since_last;
        control->Show_Interstitial("Level_Complete");
        EXPECT_EQ(Interstitials(), c.interstitials) << c.since_last << " s after the last ad";
    }
}

TEST_F(Monetization_Control_Test, An_Interstitial_Not_Filled_Restarts_Nothing)
{
    Run_Seconds(31);
    ads->Set_Interstitial_Outcome(Stand_In_Ad_Service::e_Interstitial_Outcome::No_Fill);
    control->Show_Interstitial("Level_Complete");
    Run_Frames(5);
    EXPECT_EQ(control->Last_Ad_Watch_Time, 0.0f);
    control->Show_Interstitial("Bonus_Level_Start");
    EXPECT_EQ(Interstitials(), 2) << "the next moment may ask again at once";
}

TEST_F(Monetization_Control_Test, A_Watched_Video_Delays_The_Next_Interstitial)
{
    Run_Seconds(40);
    bool paid = false;
    control->Show_Rewarded_Video([&] { paid = true; }, "Revive");
    Run_Frames(5);
    ASSERT_TRUE(paid);
    Run_Seconds(10);
    control->Show_Interstitial("Level_Complete");
    EXPECT_EQ(Interstitials(), 0);

    // A skipped video leaves the interval alone.
    Run_Seconds(25);
    ads->Set_Rewarded_Outcome(Stand_In_Ad_Service::e_Rewarded_Outcome::Skip);
    control->Show_Rewarded_Video([] { ADD_FAILURE() << "not watched"; }, "Level_End");
    Run_Frames(5);
    control->Show_Interstitial("Level_Complete");
    EXPECT_EQ(Interstitials(), 1);
}

TEST_F(Monetization_Control_Test, Only_The_Last_Rewarded_Callers_Callback_Runs)
{
    std::vector<int> paid;
    ads->Set_Rewarded_Outcome(Stand_In_Ad_Service::e_Rewarded_Outcome::Skip);
    control->Show_Rewarded_Video([&] { paid.push_back(1); }, "Buy_Ticket");
    ads->Set_Rewarded_Outcome(Stand_In_Ad_Service::e_Rewarded_Outcome::Watch);
    control->Show_Rewarded_Video([&] { paid.push_back(2); }, "Not_Enough_Coins");
    Run_Frames(6);
    EXPECT_EQ(paid, std::vector<int>{2});

    std::vector<std::string> placements;
    for (const Ad_Request& r : ads->Take_Requests())
        if (r.Kind == "rewarded")
            placements.push_back(r.Placement);
    EXPECT_EQ(placements, (std::vector<std::string>{"Buy_Ticket", "Not_Enough_Coins"}));
}

TEST_F(Monetization_Control_Test, An_Owners_Method_Runs_Only_While_The_Owner_Lives)
{
    g_Paid.clear();
    auto* kept = Get_Engine().Create_Object("Kept")->Add_Component<Video_Offerer>();
    control->Show_Rewarded_Video(kept, &Video_Offerer::Pay, "Revive");
    Run_Frames(6);
    EXPECT_EQ(g_Paid, std::vector<const void*>{kept});

    // Closed and destroyed while the video plays: the watched video pays no one, and the
    // interval still restarts from it.
    auto* gone = Get_Engine().Create_Object("Gone")->Add_Component<Video_Offerer>();
    control->Show_Rewarded_Video(gone, &Video_Offerer::Pay, "Level_End");
    Get_Engine().Destroy_Immediate(&gone->Object());
    Run_Frames(6);
    EXPECT_EQ(g_Paid, std::vector<const void*>{kept});
    EXPECT_NEAR(control->Last_Ad_Watch_Time, Time::Unscaled_Time(), 0.2);

    // Owners follow the last-caller rule as plain callbacks do: the first video is watched,
    // the second skipped, and the watched one pays the last caller.
    g_Paid.clear();
    auto* first = Get_Engine().Create_Object("First")->Add_Component<Video_Offerer>();
    auto* last = Get_Engine().Create_Object("Last")->Add_Component<Video_Offerer>();
    control->Show_Rewarded_Video(first, &Video_Offerer::Pay, "Buy_Ticket");
    ads->Set_Rewarded_Outcome(Stand_In_Ad_Service::e_Rewarded_Outcome::Skip);
    control->Show_Rewarded_Video(last, &Video_Offerer::Pay, "Not_Enough_Coins");
    Run_Frames(6);
    EXPECT_EQ(g_Paid, std::vector<const void*>{last});
}

TEST_F(Monetization_Control_Test, The_Remote_Pacing_Holds_Interstitials_Back)
{
    struct Case
    {
        const char* after_ftue;
        const char* interval;
        bool in_tutorial;
        double seconds; // since start-up, with no ad shown yet
        int expected;
    };
    const Case cases[] = {
        {"0", "0", true, 31, 1},   // no pacing values: the authored 30 s, tutorials too
        {"1", "0", true, 31, 0},   // none while the tutorial levels are played
        {"1", "0", false, 31, 1},  // after them, the authored interval again
        {"0", "90", false, 60, 0}, // the remote interval wins over the authored one
        {"0", "90", false, 91, 1}, {"1", "90", true, 200, 0},
        {"1", "-5", false, 31, 1}, // a nonsense interval falls back to the authored one
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "after_ftue=" << c.after_ftue << " interval=" << c.interval
                                        << " tutorial=" << c.in_tutorial << " at " << c.seconds << " s");
        TearDown();
        SetUp();
        Deliver_Remote({{"interstitial_after_ftue", c.after_ftue}, {"interstitial_interval", c.interval}});
        Run_Frames(2);
        Game_Control* game = GDG::Game_Control.Get();
        ASSERT_NE(game, nullptr);
        game->Is_New_FTUE_Enabled = true;
        game->Is_FTUE_Levels_Deleted = !c.in_tutorial;
        game->Current_Level_Index = 2;
        Run_Seconds(c.seconds - Time::Unscaled_Time());
        ads->Take_Requests();
        control->Show_Interstitial("Level_Complete");
        EXPECT_EQ(Interstitials(), c.expected);
    }
}
