#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GDG.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Player_Control.h"
#include "platform/external/Stand_In_Ad_Service.h"
#include "platform/external/Stand_In_Analytics_Service.h"
#include "platform/external/Stand_In_Attribution_Service.h"
#include "platform/scene/Content_Settings.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log_Capture.h"
#include "progression/Game_Control.h"
#include "services/Analytics_Control.h"
#include "support/Main_Scene_Fixture.h"

class Analytics_Control_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        Run_Frames(1);
        // The pointers are fetched first, then the events sent by the start itself are thrown
        // away, so that a test begins with empty collections.
        Refresh();
        Take_Analytics();
        Take_Tokens();
    }

    // Must be called after each Restart_Game before analytics or game is used, since both pointers
    // lead into the game that was running before.
    void Refresh()
    {
        analytics = GDG::Analytics_Control.Get();
        game = GDG::Game_Control.Get();
    }

    std::vector<Analytics_Event> Take_Analytics() { return Services::Stand_In_Analytics().Take_Events(); }
    // Keeps the order of sending, so tests can compare which tokens went out and in what sequence.
    std::vector<std::string> Take_Tokens()
    {
        std::vector<std::string> tokens;
        for (const Attribution_Event& e : Services::Stand_In_Attribution().Take_Events())
            tokens.push_back(e.Token);
        return tokens;
    }
    // Looks the token up by its role in the content settings, so the tests hold no token text and
    // keep working when the settings change.
    static std::string Token(const char* role) { return Content_Settings::Current().Attribution_Token(role); }

    Analytics_Control* analytics = nullptr;
    Game_Control* game = nullptr;
};

TEST_F(Analytics_Control_Test, Level_Texts_Follow_The_Regular_And_Bonus_Formats)
{
    struct Case
    {
        int level, list, bonus;
        const char* text;
    };
    // Numbers are filled up to three digits but never cut: 7 gives 007 and 1042 stays as it is. As
    // soon as the bonus list is 0 or more, the bonus indices are used and the regular index, 7
    // here, has no effect on the text.
    for (const Case& c : {Case{7, -1, -1, "Level007"}, Case{123, -1, -1, "Level123"},
                          Case{1042, -1, -1, "Level1042"}, Case{0, -1, -1, "Level000"},
                          Case{7, 2, 12, "Bonus002_Level012"}, Case{7, 0, 5, "Bonus000_Level005"}})
    {
        game->Current_Level_Index = c.level;
        game->Current_Bonus_Level_List_Index = c.list;
        game->Current_Bonus_Level_Index = c.bonus;
        EXPECT_EQ(Analytics_Control::Level_Index_Str(), c.text);
    }
}

TEST_F(Analytics_Control_Test, Progression_Events_Carry_Status_Level_And_The_Failing_Object)
{
    // The failing object is set on the player below, so the level has to be ready first. The
    // events from reaching it are then dropped.
    ASSERT_TRUE(Run_Until("level_ready", 10));
    Take_Analytics();
    game->Current_Level_Index = 7;
    analytics->Send_Level_Start();
    analytics->Send_Level_Complete();

    Player_Control* player = GDG::Player_Control.Get();
    ASSERT_NE(player, nullptr);
    // The spaces in the name must come out as underscores: "Red Car 3" is sent as "Red_Car_3".
    auto* car = Get_Engine().Create_Object("Red Car 3")->Add_Component<Crush_Object>();
    player->Last_Crush_Object = car;
    analytics->Send_Level_Fail();

    auto events = Take_Analytics();
    ASSERT_EQ(events.size(), 3u);
    using S = Analytics_Service::e_Progression_Status;
    const S statuses[] = {S::Start, S::Complete, S::Fail};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(events[i].Kind, Analytics_Event::e_Kind::Progression);
        EXPECT_EQ(events[i].Status, statuses[i]);
        EXPECT_EQ(events[i].Level, "Level007");
        // No score is passed with these events, which shows as -1.
        EXPECT_EQ(events[i].Score, -1);
    }
    // The section stays empty for a start; a fail fills it with the object that ended the attempt.
    EXPECT_EQ(events[0].Section, "");
    EXPECT_EQ(events[2].Section, "Red_Car_3");
}

TEST_F(Analytics_Control_Test, Design_Events_Have_Their_Exact_Texts)
{
    analytics->Send_Watch_Ad_Clicked_On_Unlock_Screen("Hair_01");
    analytics->Send_Buy_Now_Clicked_On_Unlock_Screen("Hair_01");
    analytics->Send_Skip_Clicked_On_Unlock_Screen("Hair_01");
    analytics->Send_Watch_Ad_Clicked_On_Shop("random");
    analytics->Send_Unlock_With_Coins_Clicked_On_Shop("random");
    analytics->Send_Buy_Now_Clicked_On_Shop("Shoes_02");
    analytics->Send_Crush_Object_Event("Taxi");
    analytics->Send_Watch_Ad_Clicked_For_Bonus_Level("Paris");
    analytics->Send_Buy_Now_Clicked_For_Bonus_Level("Tokyo");
    analytics->Send_Buy_Ticket_With_Coins();
    analytics->Send_Daily_Mission_Claimed("Walk_100");
    analytics->Send_Custom_Event("Spooky_Pumpkin_Clicked");
    // These two calls must send nothing: fourteen calls are made here and twelve names are
    // expected.
    analytics->Send_Level_Section_Start();
    analytics->Send_Level_Section_Complete();

    std::vector<std::string> names;
    for (const Analytics_Event& e : Take_Analytics())
    {
        EXPECT_EQ(e.Kind, Analytics_Event::e_Kind::Design);
        names.push_back(e.Name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Watch_Ads_On_Unlock:Hair_01", "Buy_Now_On_Unlock:Hair_01",
                                               "Skip_On_Unlock:Hair_01", "Watch_Ads_On_Shop:random",
                                               "Unlock_With_Coins_On_Shop:random", "Buy_Now_On_Shop:Shoes_02",
                                               "Crush_Object:Taxi", "Watch_Ads_For_Bonus_Level:Paris",
                                               "Buy_Now_For_Bonus_Level:Tokyo", "Buy_Ticket_With_Coins",
                                               "Daily_Mission_Claimed:Walk_100", "Spooky_Pumpkin_Clicked"}));
    // Three of the calls above report a click on a buy button, yet only one token may go out.
    EXPECT_EQ(Take_Tokens(), std::vector<std::string>{Token("Shop_Item_Bought")})
        << "a bought item is attributed";
}

TEST_F(Analytics_Control_Test, Levels_10_20_And_50_Are_Attributed_After_Their_Completion)
{
    // The neighbours 9, 11 and 21 must stay silent: the index has to match 10, 20 or 50 exactly.
    // Six completions therefore give six analytics events but three tokens.
    for (int index : {9, 10, 11, 20, 21, 50})
    {
        game->Current_Level_Index = index;
        analytics->Send_Level_Complete();
    }
    EXPECT_EQ(Take_Analytics().size(), 6u);
    EXPECT_EQ(Take_Tokens(), (std::vector<std::string>{Token("Level_10_Reached"), Token("Level_20_Reached"),
                                                       Token("Level_50_Reached")}));
}

TEST_F(Analytics_Control_Test, A_Level_Milestone_Goes_Once_An_Installation_And_Only_From_A_Regular_Level)
{
    struct Case
    {
        const char* when;
        int index, bonus_list;
        std::vector<std::string> tokens;
    };
    // The cases build on each other and must keep their order. A bonus level must neither send the
    // milestone nor use it up, so the regular level after it still sends it, and the repeat with
    // the same index sends nothing.
    const Case cases[] = {
        {"a bonus level while the regular index is 10", 10, 0, {}},
        {"the level with index 10", 10, -1, {Token("Level_10_Reached")}},
        {"index 10 again, after the list wrapped", 10, -1, {}},
        {"a bonus level at index 20", 20, 1, {}},
        {"the level with index 20", 20, -1, {Token("Level_20_Reached")}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.when);
        game->Current_Level_Index = c.index;
        game->Current_Bonus_Level_List_Index = c.bonus_list;
        // Both bonus indices go to -1 together for a regular level; the check below makes sure the
        // game sees the case as intended.
        game->Current_Bonus_Level_Index = c.bonus_list < 0 ? -1 : 0;
        ASSERT_EQ(game->Is_Bonus_Level_Playing(), c.bonus_list >= 0);
        analytics->Send_Level_Complete();
        EXPECT_EQ(Take_Analytics().size(), 1u) << "the completion itself always goes";
        EXPECT_EQ(Take_Tokens(), c.tokens);
    }
    // This stored flag, not a variable in memory, is what makes the milestone last beyond the run.
    EXPECT_EQ(Store().Get_Int("Level_10_Reached"), 1);

    Restart_Game();
    Run_Frames(1);
    Refresh();
    Take_Tokens();
    // After the restart 10 and 20 are already marked in the store, so only 50, never reached
    // before, is left to send.
    for (int index : {10, 20, 50})
    {
        game->Current_Level_Index = index;
        analytics->Send_Level_Complete();
    }
    EXPECT_EQ(Take_Tokens(), std::vector<std::string>{Token("Level_50_Reached")}) << "a later run";
}

TEST_F(Analytics_Control_Test, The_Ad_Value_Milestone_Is_Sent_Once_An_Installation)
{
    // The three amounts add up to 0.2, 0.4 and 0.6. The second crosses 0.3 and sends the token;
    // the third must not send it again.
    analytics->Ad_Revenue_Received(0.2);
    EXPECT_TRUE(Take_Tokens().empty());
    analytics->Ad_Revenue_Received(0.2);
    analytics->Ad_Revenue_Received(0.2);
    EXPECT_EQ(Take_Tokens(), std::vector<std::string>{Token("Ad_Value_Reached")});
    EXPECT_EQ(Store().Get_Int("ADLTv"), 1);

    Restart_Game();
    Run_Frames(1);
    Refresh();
    Take_Tokens();
    // Large enough to cross the limit by itself, so only the stored flag can hold the token back.
    analytics->Ad_Revenue_Received(0.5);
    EXPECT_TRUE(Take_Tokens().empty()) << "a later run never sends it again";
}

TEST_F(Analytics_Control_Test, Revenue_Is_Compared_With_The_Single_Precision_Point_Three)
{
    // Brings the total to 0.3 as a double. The float 0.3 is about 0.300000012, slightly more, so
    // the limit isn't reached yet; adding 0.00000002 takes the total past it. Comparing with a
    // double 0.3 would send the token one step too early.
    analytics->Ad_Revenue_Received(0.3 - analytics->rvamount);
    EXPECT_TRUE(Take_Tokens().empty()) << "0.3 as a double is below the float 0.3";
    analytics->Ad_Revenue_Received(0.00000002);
    EXPECT_EQ(Take_Tokens().size(), 1u);
}

TEST_F(Analytics_Control_Test, Every_Ad_Impression_Reaches_Analytics_And_The_Revenue)
{
    auto& ads = Services::Stand_In_Ads();
    ads.Set_Revenue(Ad_Impression::e_Ad_Format::Rewarded, 0.25);
    Run_Frames(5); // the banner's impression is in
    // Read after the banner has been counted, so the difference below belongs to the rewarded
    // video alone.
    const double before = analytics->rvamount;
    ads.Show_Rewarded_Video("Revive", [](bool) {});
    Run_Frames(5);
    EXPECT_DOUBLE_EQ(analytics->rvamount - before, 0.25);
    bool reported = false;
    // Searched by placement, because impressions of other adverts may be among the events.
    for (const Analytics_Event& e : Take_Analytics())
        reported |= e.Kind == Analytics_Event::e_Kind::Ad_Impression && e.Impression.Placement == "Revive";
    EXPECT_TRUE(reported);
}

TEST_F(Analytics_Control_Test, The_Level_List_Dimension_Follows_The_Remote_Value)
{
    // 1, 2 and 3 have a dimension of their own. Numbers outside that range and text that is no
    // number all fall back to 00.
    for (auto [value, dimension] :
         std::vector<std::pair<const char*, const char*>>{{"1", "t11_level_list_01"},
                                                          {"2", "t11_level_list_02"},
                                                          {"3", "t11_level_list_03"},
                                                          {"5", "t11_level_list_00"},
                                                          {"0", "t11_level_list_00"},
                                                          {"x", "t11_level_list_00"}})
    {
        // A fresh start for each value, so that no dimension left by the previous one can pass for
        // the result.
        Restart_Game();
        Deliver_Remote({{"t11_level_list", value}});
        Run_Frames(3);
        EXPECT_EQ(Services::Stand_In_Analytics().Custom_Dimension_01(), dimension) << value;
    }
}

TEST_F(Analytics_Control_Test, Play_Time_Milestones_8_And_10_Minutes_Once_An_Installation)
{
    // Sets the played time directly, in seconds, and runs one frame so that the component compares
    // it with its milestones.
    const auto played = [&](float minutes)
    {
        analytics->playedTime = minutes * 60.0f;
        Run_Frames(1);
    };
    played(7.9f);
    EXPECT_TRUE(Take_Tokens().empty());
    played(8.0f);
    // 9 minutes lies between two milestones and adds no token: six steps in all give four.
    played(9.0f);
    played(10.0f);
    played(15.0f);
    played(20.0f);
    EXPECT_EQ(Take_Tokens(), (std::vector<std::string>{Token("Played_8_Min"), Token("Played_10_Min"),
                                                       Token("Played_15_Min"), Token("Played_20_Min")}));
    EXPECT_EQ(Store().Get_Int("LastSessionLonger8min"), 1);
    EXPECT_EQ(Store().Get_Int("LastSessionLonger10min"), 1);

    Restart_Game();
    Run_Frames(1);
    Refresh();
    Take_Tokens();
    // One jump past all the milestones. Those for 8 and 10 minutes are held back by their stored
    // flags, while 15 and 20 go out once more in the new run, both within a single frame.
    played(21.0f);
    EXPECT_EQ(Take_Tokens(), (std::vector<std::string>{Token("Played_15_Min"), Token("Played_20_Min")}));
}

TEST_F(Analytics_Control_Test, The_Files_Are_Readable_Lines_Without_Anything_Secret)
{
    Log_Capture log;
    game->Current_Level_Index = 10;
    analytics->Send_Level_Complete();
    // The files are read while the game is still running, so each event has to be written out by
    // the time its call returns.
    std::ifstream analytics_file(Save_Dir + "/analytics.jsonl");
    std::ifstream attribution_file(Save_Dir + "/attribution.jsonl");
    std::string line, last;
    // Earlier events from the start are in this file as well, so the completion is the last line.
    while (std::getline(analytics_file, line))
        last = line;
    auto json = nlohmann::json::parse(last);
    EXPECT_EQ(json["name"], "Complete:Level010");
    EXPECT_EQ(json["time"], "2026-01-01T00:00:00Z");
    // Here the first line is read: the milestone must be the first attribution event of this run.
    ASSERT_TRUE(std::getline(attribution_file, line));
    json = nlohmann::json::parse(line);
    EXPECT_EQ(json["name"], "Level_10_Reached");
    EXPECT_EQ(json["token"], Token("Level_10_Reached"));
    // The token belongs in the attribution file, but no log line may contain it.
    for (const auto& l : log.Lines())
        EXPECT_EQ(l.text.find(Token("Level_10_Reached")), std::string::npos) << l.text;
}

TEST_F(Analytics_Control_Test, A_Folder_Of_Their_Own_Takes_The_Event_Files)
{
    const std::string events_dir = Save_Dir + "_events";
    std::filesystem::remove_all(events_dir);
    // The fixture's own game is closed and released before another one starts, so that GDG leads
    // to the new game afterwards.
    app->Close();
    app.reset();
    // Removes what the first game wrote to the save folder. Only then does the missing file at the
    // end prove that the second game wrote nothing there. It has to come after the close, which
    // might still write.
    std::filesystem::remove(Save_Dir + "/analytics.jsonl");
    Game_Options options;
    options.content_dir = STOMP_CONTENT_DIR;
    options.save_dir = Save_Dir;
    options.events_dir = events_dir;
    // This local game hides the fixture's pointer of the same name.
    Game_App game(options);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    GDG::Analytics_Control->Send_Custom_Event("Christmas_Popup_Clicked");
    // Closed before the file is read and before the folder is removed.
    game.Close();
    std::ifstream file(events_dir + "/analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(file, line));
    EXPECT_EQ(nlohmann::json::parse(line)["name"], "Christmas_Popup_Clicked");
    EXPECT_FALSE(std::filesystem::exists(Save_Dir + "/analytics.jsonl"));
    std::filesystem::remove_all(events_dir);
}
