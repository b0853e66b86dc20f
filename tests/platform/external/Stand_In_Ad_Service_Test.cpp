#include "Service_Test_Fixture.h"

#include "platform/external/Stand_In_Ad_Service.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Rewarded = Stand_In_Ad_Service::e_Rewarded_Outcome;
using Interstitial = Stand_In_Ad_Service::e_Interstitial_Outcome;
using Format = Ad_Impression::e_Ad_Format;

// One stand-in with its notifications heard, as Monetization_Control and Analytics_Control would.
class Stand_In_Ad_Service_Test : public Service_Test_Fixture
{
protected:
    // A separate instance owned by the test, not the one behind Services::Ads(). Settings made on
    // it last until the test object is destroyed.
    Stand_In_Ad_Service Ads;
    std::vector<Ad_Impression> Impressions;
    std::vector<Ad_Impression> Displayed;

    void SetUp() override
    {
        // The base setup has to be called explicitly, because this override would otherwise leave
        // the queue uncleared and the services not reset.
        Service_Test_Fixture::SetUp();
        Ads.Add_Impression_Listener([this](const Ad_Impression& i) { Impressions.push_back(i); });
        Ads.Add_Interstitial_Displayed_Listener([this](const Ad_Impression& i) { Displayed.push_back(i); });
    }

    // The rewarded result, checked to come later than the call that asked for it.
    std::optional<bool> Rewarded_Result(const std::string& placement)
    {
        // Stays empty until the callback runs, so a missing answer can be told from a refusal. The
        // callback refers to this local, so the answer has to come within the pump below.
        std::optional<bool> result;
        Ads.Show_Rewarded_Video(placement, [&](bool success) { result = success; });
        EXPECT_FALSE(result) << "answered inside the call";
        Pump(Stand_In_Ad_Service::Default_Result_Delay_Frames);
        return result;
    }
};
} // namespace

TEST_F(Stand_In_Ad_Service_Test, Rewarded_Outcomes_Arrive_Later_With_An_Impression_For_Every_Shown_Video)
{
    struct Case
    {
        Rewarded Outcome;
        bool Success;
        size_t Impressions;
        bool Available;
        const char* Text;
    };
    // A skipped video was still shown and so brings one impression with a false result. An
    // unavailable one also answers false, but with no impression.
    for (const Case& c :
         {Case{Rewarded::Watch, true, 1, true, "watch"}, Case{Rewarded::Skip, false, 1, true, "skip"},
          Case{Rewarded::Unavailable, false, 0, false, "unavailable"}})
    {
        // One service is used for all the cases, so impressions are cleared here, and
        // Take_Requests empties the log at the end of each pass. Each comparison then sees a
        // single request.
        Impressions.clear();
        Ads.Set_Rewarded_Outcome(c.Outcome);
        EXPECT_EQ(Ads.Is_Rewarded_Available(), c.Available) << c.Text;
        std::optional<bool> result = Rewarded_Result("Revive");
        ASSERT_TRUE(result.has_value()) << c.Text;
        EXPECT_EQ(*result, c.Success) << c.Text;
        ASSERT_EQ(Impressions.size(), c.Impressions) << c.Text;
        if (c.Impressions)
        {
            EXPECT_EQ(Impressions[0].Format, Format::Rewarded);
            EXPECT_EQ(Impressions[0].Placement, "Revive");
            EXPECT_GT(Impressions[0].Revenue, 0.0);
            EXPECT_FALSE(Impressions[0].Network.empty());
        }
        EXPECT_EQ(Ads.Take_Requests(), (std::vector<Ad_Request>{{"rewarded", "Revive", c.Text}}));
        EXPECT_TRUE(Displayed.empty()) << "a rewarded video is not an interstitial";
    }
}

TEST_F(Stand_In_Ad_Service_Test, A_Watched_Video_Answers_Only_After_The_Set_Delay)
{
    Ads.Set_Result_Delay_Frames(5);
    std::optional<bool> result;
    Ads.Show_Rewarded_Video("Level_End", [&](bool success) { result = success; });
    // With a delay of 5, four pumps bring neither the result nor the impression; the fifth brings
    // the answer.
    Pump(4);
    EXPECT_FALSE(result);
    EXPECT_TRUE(Impressions.empty());
    Pump(1);
    EXPECT_EQ(result, true);
}

TEST_F(Stand_In_Ad_Service_Test, A_Request_Keeps_The_Outcome_Set_When_It_Was_Made)
{
    std::vector<std::pair<int, bool>> results;
    Ads.Set_Rewarded_Outcome(Rewarded::Skip);
    Ads.Show_Rewarded_Video("first", [&](bool s) { results.push_back({1, s}); });
    // The first request is still pending when the outcome changes. It keeps Skip and answers
    // false, while the second takes Watch and answers true.
    Ads.Set_Rewarded_Outcome(Rewarded::Watch);
    Ads.Show_Rewarded_Video("second", [&](bool s) { results.push_back({2, s}); });
    Pump(Stand_In_Ad_Service::Default_Result_Delay_Frames);
    EXPECT_EQ(results, (std::vector<std::pair<int, bool>>{{1, false}, {2, true}}));
}

TEST_F(Stand_In_Ad_Service_Test, A_Shown_Interstitial_Is_Displayed_Later_And_Earns_Revenue)
{
    // Sets a known revenue for this format, so the impression can be checked for exactly 0.25 and
    // not merely for more than zero.
    Ads.Set_Revenue(Format::Interstitial, 0.25);
    Ads.Show_Interstitial("default");
    EXPECT_TRUE(Displayed.empty());
    Pump(Stand_In_Ad_Service::Default_Result_Delay_Frames);
    ASSERT_EQ(Displayed.size(), 1u);
    EXPECT_EQ(Displayed[0].Format, Format::Interstitial);
    EXPECT_EQ(Displayed[0].Placement, "default");
    ASSERT_EQ(Impressions.size(), 1u);
    EXPECT_DOUBLE_EQ(Impressions[0].Revenue, 0.25);
    EXPECT_EQ(Ads.Take_Requests(), (std::vector<Ad_Request>{{"interstitial", "default", "show"}}));
}

TEST_F(Stand_In_Ad_Service_Test, An_Unfilled_Interstitial_Displays_Nothing_But_Is_Logged)
{
    Ads.Set_Interstitial_Outcome(Interstitial::No_Fill);
    Ads.Show_Interstitial("default");
    Pump(10);
    EXPECT_TRUE(Displayed.empty());
    EXPECT_TRUE(Impressions.empty());
    // The request is logged with its outcome even though no listener heard anything, so a test can
    // tell an unfilled ad from one that was not asked for.
    EXPECT_EQ(Ads.Take_Requests(), (std::vector<Ad_Request>{{"interstitial", "default", "no_fill"}}));
}

TEST_F(Stand_In_Ad_Service_Test, Removed_Listeners_Hear_Nothing)
{
    // Both listeners share this counter, so a failure to remove either of them would show.
    int heard = 0;
    int id = Ads.Add_Interstitial_Displayed_Listener([&](const Ad_Impression&) { ++heard; });
    int impression_id = Ads.Add_Impression_Listener([&](const Ad_Impression&) { ++heard; });
    Ads.Remove_Interstitial_Displayed_Listener(id);
    Ads.Remove_Impression_Listener(impression_id);
    Ads.Show_Interstitial("default");
    Pump(10);
    EXPECT_EQ(heard, 0);
    // The fixture's own listener still hears the ad, which proves that the interstitial was
    // displayed and the silence above comes from the removals.
    EXPECT_EQ(Displayed.size(), 1u);
}

TEST_F(Stand_In_Ad_Service_Test, The_Banner_Shows_Once_And_Earns_Only_While_Shown)
{
    Ads.Show_Banner("default");
    // Showing a banner that is already up does nothing more: the two calls give one impression and
    // one "show" entry in the log.
    Ads.Show_Banner("default");
    EXPECT_TRUE(Ads.Is_Banner_Shown());
    Pump(10);
    ASSERT_EQ(Impressions.size(), 1u);
    EXPECT_EQ(Impressions[0].Format, Format::Banner);

    Ads.Hide_Banner();
    EXPECT_FALSE(Ads.Is_Banner_Shown());
    Ads.Show_Banner("default");
    // No pump runs between showing and hiding, so the pending impression is dropped and the count
    // stays at 1. Both steps still appear in the log.
    Ads.Hide_Banner(); // hidden before it loaded
    Pump(10);
    EXPECT_EQ(Impressions.size(), 1u);
    EXPECT_EQ(Ads.Take_Requests(), (std::vector<Ad_Request>{{"banner", "default", "show"},
                                                            {"banner", "", "hide"},
                                                            {"banner", "default", "show"},
                                                            {"banner", "", "hide"}}));
}

TEST_F(Stand_In_Ad_Service_Test, A_Presenter_Lets_The_Player_Decide_Once)
{
    Ads.Set_Rewarded_Outcome(Rewarded::Watch); // scripted outcome is ignored with a presenter
    std::string presented;
    std::function<void(bool)> finish;
    Ads.Set_Rewarded_Presenter(
        [&](const std::string& placement, std::function<void(bool)> f)
        {
            presented = placement;
            // The test keeps the completion function and calls it later, playing the part of a
            // player who takes a while to finish the video.
            finish = std::move(f);
        });
    std::vector<bool> results;
    Ads.Show_Rewarded_Video("Buy_Ticket", [&](bool s) { results.push_back(s); });
    Pump(Stand_In_Ad_Service::Default_Result_Delay_Frames);
    // This has to be an ASSERT: calling an empty std::function further down would throw
    // std::bad_function_call.
    ASSERT_TRUE(finish);
    EXPECT_EQ(presented, "Buy_Ticket");
    EXPECT_EQ(Impressions.size(), 1u) << "the impression counts once the video shows";
    EXPECT_TRUE(Ads.Requests().empty()) << "the outcome is not known yet";

    // The first report decides both the callback and the log: false becomes "skip", and the later
    // true changes neither.
    finish(false); // the player closed the video early
    finish(true);  // a second report is ignored
    EXPECT_TRUE(results.empty()) << "reported through the frame loop";
    Pump(2);
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(Ads.Take_Requests(), (std::vector<Ad_Request>{{"rewarded", "Buy_Ticket", "skip"}}));
}

TEST_F(Stand_In_Ad_Service_Test, An_Unavailable_Video_Is_Never_Presented)
{
    bool presented = false;
    Ads.Set_Rewarded_Presenter([&](const std::string&, std::function<void(bool)>) { presented = true; });
    // Unavailable still applies when a presenter is set, unlike Watch, which gives way to the
    // presenter's report. The request is answered false without the presenter being called.
    Ads.Set_Rewarded_Outcome(Rewarded::Unavailable);
    EXPECT_EQ(Rewarded_Result("Revive"), false);
    EXPECT_FALSE(presented);
}

TEST_F(Stand_In_Ad_Service_Test, Results_Pending_For_A_Replaced_Service_Are_Dropped)
{
    bool answered = false;
    {
        // Destroyed at the end of this block with three requests pending. The queue outlives it,
        // so the later pumps must not reach into the dead service or call the reward callback.
        Stand_In_Ad_Service old_ads;
        old_ads.Show_Rewarded_Video("Revive", [&](bool) { answered = true; });
        old_ads.Show_Interstitial("default");
        old_ads.Show_Banner("default");
    }
    Pump(10);
    EXPECT_FALSE(answered);
}

TEST_F(Stand_In_Ad_Service_Test, Outcome_Texts_Read_Back_And_Requests_Are_Json_Objects)
{
    for (Rewarded outcome : {Rewarded::Watch, Rewarded::Skip, Rewarded::Unavailable})
        EXPECT_EQ(Stand_In_Ad_Service::Parse_Rewarded_Outcome(Stand_In_Ad_Service::Outcome_Text(outcome)),
                  outcome);
    for (Interstitial outcome : {Interstitial::Show, Interstitial::No_Fill})
        EXPECT_EQ(Stand_In_Ad_Service::Parse_Interstitial_Outcome(Stand_In_Ad_Service::Outcome_Text(outcome)),
                  outcome);
    // Parsing is exact: case matters, a space does not stand in for an underscore, and "show" is
    // refused because it belongs to the interstitial outcomes.
    for (const char* bad : {"Watch", "", "no fill", "show"})
        EXPECT_FALSE(Stand_In_Ad_Service::Parse_Rewarded_Outcome(bad)) << bad;
    EXPECT_FALSE(Stand_In_Ad_Service::Parse_Interstitial_Outcome("watch"));

    // The quotes in the placement test escaping. The text is parsed before comparing, so neither
    // key order nor spacing matters.
    Ad_Request request{"rewarded", "Shop \"VIP\" item", "watch"};
    EXPECT_EQ(nlohmann::json::parse(request.To_Json_Text()),
              (nlohmann::json{{"service", "ads"},
                              {"kind", "rewarded"},
                              {"placement", "Shop \"VIP\" item"},
                              {"outcome", "watch"}}));
}
