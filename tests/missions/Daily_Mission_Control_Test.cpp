/*
 * Checks the daily missions (control) and the big-reward track (big) through their periods, saves,
 * claims and play. A daily mission goes from Waiting to Active to Completed to Claimed, and a
 * period end pays what is completed, resets what is unfinished and picks up to three waiting
 * missions in list order. Big rewards are offered one at a time and move on when claimed. Time
 * comes from a clock the tests set or advance, and the restart tests save first, since progress
 * reaches the restarted game through the saved records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Autoplay_Bot.h"
#include "app/Scenario_Input.h"
#include "missions/Daily_Mission_Panel.h"
#include "missions/Mission_Fixture.h"
#include "missions/Mission_Set.h"
#include "platform/ui/Text.h"
#include "platform/util/Clock.h"
#include "platform/util/Log_Capture.h"
#include "progression/Remote_Config_Control.h"

namespace
{
// A reference whose mission no longer exists becomes "(gone)", so a comparison fails with a
// readable list instead of a crash.
std::vector<std::string> Names(const std::vector<Ref<Daily_Mission>>& missions)
{
    std::vector<std::string> names;
    for (const auto& m : missions)
        names.push_back(m ? m->Object().Name() : "(gone)");
    return names;
}

// Looks for a line whose whole text is equal, so the tests below pin the exact wording of the
// messages.
bool Logged(const Log_Capture& log, const std::string& text)
{
    const auto texts = log.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}
} // namespace

class Daily_Mission_Control_Test : public Mission_Fixture
{
protected:
    // An index past the end throws, which fails the test instead of reading beyond the list.
    Daily_Mission& Daily(size_t i) { return *control->Missions.at(i); }
};

TEST_F(Daily_Mission_Control_Test, A_First_Start_Activates_The_First_Three_For_A_Whole_Period)
{
    // Tests in this suite use missions up to index 5, so the list must hold at least six.
    ASSERT_GE(control->Missions.size(), 6u);
    const std::vector<std::string> first_three = {Daily(0).Object().Name(), Daily(1).Object().Name(),
                                                  Daily(2).Object().Name()};
    EXPECT_EQ(control->Active_Mission_Names, first_three);
    EXPECT_EQ(Names(control->Active_Missions), first_three);
    for (size_t i = 0; i < control->Missions.size(); ++i)
        EXPECT_EQ(Daily(i).State, i < 3 ? State::Active : State::Waiting) << i;
    EXPECT_TRUE(control->Timer_Active);

    // The period runs from the reset on the UTC clock.
    Clock::Set_Fixed(1800000000);
    // The clock is fixed before the reset so that the start time can be compared to the second.
    control->Reset_Missions();
    EXPECT_EQ(control->Mission_Start_Time, 1800000000);
    EXPECT_EQ(control->Get_Mission_Time_Left(), 86400);
    Clock::Set_Fixed(1800000000 + 86400 + 5);
    // The time left is not cut off at zero: five seconds past the 86400 of a day it reads -5.
    EXPECT_EQ(control->Get_Mission_Time_Left(), -5);
}

TEST_F(Daily_Mission_Control_Test, The_Save_Record_Lists_Every_Mission_In_Declared_Member_Order)
{
    Daily(0).Walked_Meters = 12.5f;
    Daily(1).Visited_Cities = {"Paris"};
    // The ordered variant keeps keys as they were written; the plain json type sorts them, which
    // would hide the order being checked.
    const auto record = nlohmann::ordered_json::parse(control->Get_Save_Data());
    std::vector<std::string> keys;
    for (auto& [key, value] : record.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Missions", "Active_Mission_Names", "Mission_Start_Time"}));
    ASSERT_EQ(record["Missions"].size(), control->Missions.size());
    std::vector<std::string> entry_keys;
    for (auto& [key, value] : record["Missions"][0].items())
        entry_keys.push_back(key);
    EXPECT_EQ(entry_keys, (std::vector<std::string>{
                              "Mission_Name", "Walked_Meters", "Crushed_Count", "Fevered_Count",
                              "Traveled_Count", "Visited_Cities", "Failed_Count", "Gold_Collected_Count",
                              "Mission_Completed_Count", "Weared_Count", "Weared_Items", "State"}));
    // 12.5 has an exact binary form, so the float comes back from the text unchanged and can be
    // compared for equality.
    EXPECT_EQ(record["Missions"][0]["Walked_Meters"], 12.5);
    EXPECT_EQ(record["Missions"][0]["State"], 1);
    EXPECT_EQ(record["Missions"][1]["Visited_Cities"], nlohmann::json::array({"Paris"}));
    EXPECT_EQ(record["Mission_Start_Time"], control->Mission_Start_Time);

    // The big-reward track keeps no period of its own, so its start time stays 0 while its active
    // names are saved in the same way.
    const auto big_record = nlohmann::json::parse(big->Get_Save_Data());
    EXPECT_EQ(big_record["Mission_Start_Time"], 0);
    EXPECT_EQ(big_record["Active_Mission_Names"], nlohmann::json(big->Active_Mission_Names));
}

TEST_F(Daily_Mission_Control_Test, A_Stored_Record_Restores_Progress_By_Name_And_Bad_Text_Changes_Nothing)
{
    const std::string name = Daily(3).Object().Name();
    Log_Capture log;
    // The texts are empty, unparsable, an array where an object is needed, and two objects with
    // one value of the wrong type. None of them may leave a partly changed mission list.
    for (const char* bad :
         {"", "not json", "[1,2]", R"({"Missions": 5})", R"({"Mission_Start_Time": "soon"})"})
    {
        SCOPED_TRACE(bad);
        control->Set_Save_Data(bad);
        EXPECT_EQ(control->Active_Mission_Names.size(), 3u);
        EXPECT_EQ(Daily(3).State, State::Waiting);
    }
    EXPECT_EQ(log.Lines().size(), 4u) << "each unreadable record is one warning; empty text is none";

    // Entries are matched by name and not by position: the second one belongs to mission 3 and the
    // third to mission 4. The unknown name at the front is passed over without stopping the rest.
    control->Set_Save_Data(R"({"Missions": [
        {"Mission_Name": "No_Such_Mission", "State": 3},
        {"Mission_Name": ")" +
                           name + R"(", "Fevered_Count": 2, "Visited_Cities": ["Rio"], "State": 2},
        {"Mission_Name": ")" +
                           Daily(4).Object().Name() + R"(", "Failed_Count": 1, "State": 9}
    ], "Mission_Start_Time": 1234})");
    EXPECT_EQ(Daily(3).State, State::Completed);
    EXPECT_EQ(Daily(3).Fevered_Count, 2);
    EXPECT_EQ(Daily(3).Visited_Cities, std::vector<std::string>{"Rio"});
    // The refused state does not discard the entry; its other values are still taken.
    EXPECT_EQ(Daily(4).Failed_Count, 1);
    EXPECT_EQ(Daily(4).State, State::Waiting) << "a state that is none of the four is not taken";
    EXPECT_TRUE(control->Active_Mission_Names.empty()) << "absent names read as none";
    EXPECT_EQ(control->Mission_Start_Time, 1234);
}

TEST_F(Daily_Mission_Control_Test,
       A_Period_End_Pays_The_Finished_Resets_The_Unfinished_And_Picks_In_List_Order)
{
    // The three active missions are put in three different conditions: finished, unfinished with
    // some progress, and already claimed.
    Daily(0).State = State::Completed;
    Daily(1).Walked_Meters = 3; // whatever its kind, the walked distance is what a reset zeroes
    Daily(2).State = State::Claimed;
    const int coins = game->Coins;
    const int tickets = game->Tickets;
    const auto reward = Daily(0).Reward_Type;
    // The content decides whether this mission pays coins or tickets, so the expected amount and
    // the total it is compared with both follow its reward type.
    const int paid = reward == Reward::Coins ? Daily(0).Give_Coins : Daily(0).Give_Tickets;

    Clock::Advance(86400);
    // The clock has jumped a whole day, but the control notices only while frames run; a little
    // over a second is enough for its check.
    Run_Seconds(1.1);
    EXPECT_EQ(Daily(0).State, State::Claimed);
    EXPECT_EQ(reward == Reward::Coins ? game->Coins - coins : game->Tickets - tickets, paid);
    // Missions 0 and 2 are claimed and drop out. Mission 1 is waiting again and comes first in the
    // list, and 3 and 4 fill the other two places.
    const std::vector<std::string> next = {Daily(1).Object().Name(), Daily(3).Object().Name(),
                                           Daily(4).Object().Name()};
    EXPECT_EQ(control->Active_Mission_Names, next);
    EXPECT_EQ(Daily(1).State, State::Active) << "unfinished, so offered again at once";
    EXPECT_EQ(Daily(1).Walked_Meters, 0.0f);
    // The new period has already been running for a moment, so slightly less than the full 86400
    // seconds is accepted.
    EXPECT_GT(control->Get_Mission_Time_Left(), 86398);
    EXPECT_TRUE(GDG::UI_Control->GetDailyMissionPopup()->Object().Active_Self()) << "the new period is shown";
}

TEST_F(Daily_Mission_Control_Test, With_Few_Waiting_Missions_Fewer_Are_Active_And_The_Period_Goes_On)
{
    // Leaves just the last mission waiting, so the pick can find one instead of three.
    for (size_t i = 0; i < control->Missions.size(); ++i)
        Daily(i).State = i == control->Missions.size() - 1 ? State::Waiting : State::Claimed;
    control->Reset_Missions();
    ASSERT_EQ(control->Active_Mission_Names.size(), 1u);
    EXPECT_EQ(control->Active_Missions.at(0).Get(), control->Missions.back().Get());

    const int start = control->Mission_Start_Time;
    Clock::Advance(100);
    control->Init();
    EXPECT_EQ(control->Mission_Start_Time, start) << "one known name is a period to go on with";
    Clock::Advance(86400);
    control->Init();
    // The clock now stands 86500 seconds after the start, which is more than a period, so Init
    // begins a new one at the present time.
    EXPECT_EQ(control->Mission_Start_Time, start + 100 + 86400) << "until it ends";

    for (size_t i = 0; i < control->Missions.size(); ++i)
        Daily(i).State = State::Claimed;
    // With nothing left to offer, the list is empty, and the popup must still open without panels
    // and with a text for its timer.
    control->Reset_Missions();
    EXPECT_TRUE(control->Active_Missions.empty());
    GDG::UI_Control->ShowDailymissionPopup();
    auto* popup = GDG::UI_Control->GetDailyMissionPopup();
    EXPECT_TRUE(popup->Daily_Mission_Panel_List.empty());
    EXPECT_NE(popup->Timer_Text->Get_Text(), "");
}

TEST_F(Daily_Mission_Control_Test, A_Restart_Late_In_The_List_Keeps_The_Period_And_Its_Progress)
{
    const size_t count = control->Missions.size();
    for (size_t left : {size_t(1), size_t(2)})
    {
        SCOPED_TRACE(left);
        // Leaves the last missions waiting: with six missions and left = 2, indexes 0 to 3 are
        // claimed and 4 and 5 wait.
        for (size_t i = 0; i < count; ++i)
            Daily(i).State = i + left < count ? State::Claimed : State::Waiting;
        control->Reset_Missions();
        ASSERT_EQ(control->Active_Mission_Names.size(), left);
        for (const auto& mission : control->Active_Missions)
            mission->Walked_Meters = 1500;
        // Moving the start back makes a period wrongly begun anew at the restart visible, because
        // its start time would then be an hour later.
        control->Mission_Start_Time -= 3600; // an hour old
        const int start = control->Mission_Start_Time;
        const std::vector<std::string> names = control->Active_Mission_Names;
        // The restart reads what was saved, so the changed start time and walked distances have to
        // be written out first.
        game->Save_Game_Data();

        Restart_Game();
        Start_Missions();
        EXPECT_EQ(control->Active_Mission_Names, names);
        EXPECT_EQ(control->Mission_Start_Time, start);
        EXPECT_EQ(Names(control->Active_Missions), names);
        for (const auto& mission : control->Active_Missions)
        {
            EXPECT_EQ(mission->State, State::Active);
            EXPECT_EQ(mission->Walked_Meters, 1500.0f) << mission->Object().Name();
        }
    }
}

TEST_F(Daily_Mission_Control_Test, Stored_Names_That_Match_Nothing_Start_A_New_Period_After_Paying)
{
    // Mission 5 is not among the active names, yet it must be paid: the payout at a new period
    // covers completed missions outside the active list too.
    Daily(5).State = State::Completed;
    control->Active_Mission_Names = {"Renamed_1", "Renamed_2", "Renamed_3"};
    // A fresh start time rules out an expired period, so the names alone must cause the new one.
    control->Mission_Start_Time = Daily_Mission_Control::Get_Unix_Time();
    EXPECT_FALSE(control->Is_Mission_Names_Valid());
    control->Init();
    EXPECT_EQ(Daily(5).State, State::Claimed);
    EXPECT_EQ(control->Active_Mission_Names.size(), 3u);
    EXPECT_TRUE(control->Is_Mission_Names_Valid());

    control->Active_Mission_Names = {Daily(0).Object().Name(), Daily(0).Object().Name()};
    EXPECT_TRUE(control->Is_Mission_Names_Valid())
        << "every name finds one mission; the count is Init's business";
}

TEST_F(Daily_Mission_Control_Test, The_Big_Reward_List_Follows_The_Level_List_Group)
{
    ASSERT_EQ(big->Big_Rewards_List.size(), 3u);
    const std::string second_list = big->Big_Rewards_List[1]->Name();
    Log_Capture log;
    // The value is a zero-based index, so "1" selects the second of the three lists.
    Deliver_Remote({{"t11_level_list", "1"}});
    Run_Frames(2);
    ASSERT_FALSE(big->Missions.empty());
    EXPECT_EQ(big->Missions[0]->Object().Parent()->Name(), second_list);
    EXPECT_TRUE(Logged(log, "Daily_Mission_Control: Remote list: 1"));
    EXPECT_NE(big->Active_Missions.at(0)->Object().Parent()->Name(), second_list)
        << "the active mission stays the one picked at start-up";

    // Changes the stored value in place and then announces it by hand. With three lists the valid
    // indexes are 0 to 2, so 3 is reported and the list chosen before stays in use.
    for (auto& [key, value] : GDG::Remote_Config_Control->Config_Values)
        if (key == "t11_level_list")
            value = "3";
    big->Remote_Config_Changed();
    EXPECT_EQ(big->Missions[0]->Object().Parent()->Name(), second_list);
    EXPECT_TRUE(Logged(log, "Daily_Mission_Control: Remote config list index is out of range: 3"));
}

TEST_F(Daily_Mission_Control_Test, Claiming_The_Big_Reward_Moves_On_And_A_Daily_Claim_Does_Not)
{
    ASSERT_GE(big->Missions.size(), 2u);
    Daily_Mission& first = *big->Missions[0];
    ASSERT_EQ(big->Active_Missions.at(0).Get(), &first);

    // A daily claim comes first to show that it leaves the big-reward track where it is.
    Daily(0).State = State::Completed;
    Daily(0).Claim_Reward();
    EXPECT_EQ(big->Active_Missions.at(0).Get(), &first);

    // The popup is opened before the claim so that the test can see an already open one change to
    // the next reward.
    GDG::UI_Control->ShowDailymissionPopup();
    first.Set_All_Values_Complete();
    first.State = State::Completed;
    first.Claim_Reward();
    EXPECT_EQ(first.State, State::Claimed);
    ASSERT_EQ(big->Active_Missions.size(), 1u);
    EXPECT_EQ(big->Active_Missions[0].Get(), big->Missions[1].Get());
    EXPECT_EQ(big->Missions[1]->State, State::Active);
    // A frame has to run before the panels are read, so that the open popup can show the new
    // reward.
    Run_Frames(1);
    auto* popup = GDG::UI_Control->GetDailyMissionPopup();
    auto* panel = popup->Big_Reward_Content->Child(popup->Big_Reward_Content->Child_Count() - 1)
                      ->Get_Component<Daily_Mission_Panel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Mission.Get(), big->Missions[1].Get()) << "the big-reward area shows the next one";
}

TEST_F(Daily_Mission_Control_Test, A_Big_Reward_Completion_Mission_Counts_Daily_Completions_And_Keeps_Them)
{
    Daily_Mission* counter = nullptr;
    // Found by its kind, so the test does not depend on the mission's name.
    for (const auto& m : big->Active_Missions)
        if (m->Objective_Type == Kind::Complete_X_Daily_Missions)
            counter = m.Get();
    ASSERT_NE(counter, nullptr) << "the first big reward of the default list counts completions";
    // Three ways to complete a daily mission are used: filling in its values, walking, and a
    // watched claim. How many of them finish something depends on the content, so the count is
    // only required to be at least one.
    Daily(0).Set_All_Values_Complete();
    control->Walked(100000.0f); // whatever completes by walking now
    Daily(1).RV_Claim_Watched();
    const int counted = counter->Mission_Completed_Count;
    EXPECT_GE(counted, 1);

    const std::string name = counter->Object().Name();
    game->Save_Game_Data();
    const int64_t later = Clock::Now_Seconds() + 2 * 86400; // the daily period ends meanwhile
    // The new time is set through a hook that runs before the restarted game starts, so its first
    // check already finds the daily period two days old. The value is captured by copy because the
    // lambda runs later.
    Before_Start([later] { Clock::Set_Fixed(later); });
    Restart_Game();
    Start_Missions();
    EXPECT_NE(control->Active_Mission_Names.at(0), "") << "a new daily period";
    EXPECT_GT(control->Mission_Start_Time, later - 10);
    const Daily_Mission* again = big->Active_Missions.at(0).Get();
    EXPECT_EQ(again->Object().Name(), name);
    // The new daily period must not reset the big reward's count, although the missions it counted
    // belonged to the old one.
    EXPECT_EQ(again->Mission_Completed_Count, counted);
    EXPECT_EQ(again->State, State::Active);
}

TEST_F(Daily_Mission_Control_Test, Playing_A_Level_Feeds_Walk_Crush_And_Gold_Missions)
{
    Daily_Mission* walk = Make_Mission("Walk_Far", Kind::Walk);
    // The targets lie far beyond what one level can give, so these missions stay unfinished and
    // keep counting to its end.
    walk->Walk_Meters = 100000;
    Daily_Mission* crush = Make_Mission("Smash_Anything", Kind::Crush);
    crush->Crush_Count = 100000; // an empty name matches every object
    Daily_Mission* gold = Make_Mission("Collect_Lots", Kind::Collect_X_Gold);
    gold->Gold_Collect_Count = 100000;
    Daily_Mission* fail = Make_Mission("Fail_Often", Kind::Fail_X_Times);
    fail->Fail_Count = 100;
    // Initialised only after the targets are set, so that each mission starts with its final goal.
    for (Daily_Mission* m : {walk, crush, gold, fail})
        m->Init_Mission();

    Scenario_Input input;
    Autoplay_Bot bot(input, 3);
    // Plays until the level is won or lost, and gives up after 10800 frames, which is three
    // minutes at 60 frames a second.
    for (int frame = 0; frame < 60 * 180 && Count("level_completed") + Count("level_failed") == 0; ++frame)
    {
        bot.Frame(*app);
        app->Run_Frame(Frame);
    }
    ASSERT_GT(Count("step"), 2);
    EXPECT_GT(walk->Walked_Meters, 1.0f) << "the depth gained, step by step";
    EXPECT_GT(crush->Crushed_Count, 0);
    EXPECT_GT(gold->Gold_Collected_Count, 0);
    EXPECT_LE(gold->Gold_Collected_Count, game->Coins) << "crush and fever coins, not the finish multiplier";
    // Holds for either ending: a lost level counts one failure, a completed one counts none.
    EXPECT_EQ(fail->Failed_Count, Count("level_failed"));
    bot.Stop(*app);
}

TEST_F(Daily_Mission_Control_Test, Authoring_Slips_Are_Named_And_Survived)
{
    Daily_Mission* zero = Make_Mission("Crush_Nothing", Kind::Crush);
    zero->Crush_Count = 0;
    Make_Mission("Twice", Kind::Walk);
    Daily_Mission* second = Make_Mission("Twice", Kind::Walk);
    // Capturing starts before Collect, since that call reports the slips.
    Log_Capture log;
    const auto missions = Mission_Set::Collect(test_root);
    // A slip is reported but the mission stays in the list, so both missions named Twice are among
    // the three.
    ASSERT_EQ(missions.size(), 3u);
    EXPECT_TRUE(
        Logged(log, "Daily_Mission_Control: mission Test_Missions/Crush_Nothing: its target is 0, at least 1 "
                    "expected"));
    EXPECT_TRUE(
        Logged(log, "Daily_Mission_Control: mission Test_Missions/Twice: another mission of the list has the "
                    "name Twice; only the first is ever offered"));
    EXPECT_EQ(Mission_Set::Find(missions, "Twice"), missions[1].Get());
    // A search by name stops at the first match, so the later mission of that name can never be
    // found this way.
    EXPECT_NE(Mission_Set::Find(missions, "Twice"), second);
    EXPECT_EQ(zero->Get_Progress_Amount(), 1.0f) << "no division by zero on the bar";
}

TEST_F(Daily_Mission_Control_Test, A_Big_Reward_Stored_As_Active_But_Already_Claimed_Moves_The_Track_On)
{
    // What a game ended between a big-reward claim's save and the track moving on leaves behind.
    ASSERT_GE(big->Missions.size(), 2u);
    Daily_Mission& first = *big->Missions[0];
    first.State = State::Claimed;
    big->Active_Mission_Names = {first.Object().Name()};
    // Init finds the stored name, but the mission behind it is claimed, so it must pick the next
    // one instead of offering a reward that was already paid.
    big->Init();
    ASSERT_EQ(big->Active_Missions.size(), 1u);
    EXPECT_EQ(big->Active_Missions[0].Get(), big->Missions[1].Get());
}
