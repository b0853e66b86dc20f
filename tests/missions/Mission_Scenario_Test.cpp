/*
 * Plays the daily missions end to end: a test writes a list of JSON steps, Run wraps them in a
 * script and hands it to a Scenario_Runner, and the lines it prints come back as one JSON object
 * per dump, which the test then checks. Started goes first in these scripts because the loader
 * sets the missions up. The clock moves by script steps, so a day passes without waiting, and a
 * restart finds the state it left in the test's own save folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "app/Scenario_Runner.h"

namespace fs = std::filesystem;

// The daily period as QA scripts it: the clock is set, the game restarts on its own save.
namespace
{
constexpr int64_t Clock_Start = 1767225600;

class Mission_Scenario_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests running side by side off one another's
        // saves. The folder is emptied beforehand too, since a save left by a killed run would
        // turn a first start into a later one.
        save_dir =
            fs::temp_directory_path() / ("stomp_missions_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(save_dir);
    }
    void TearDown() override { fs::remove_all(save_dir); }

    // The values of each dump, in order.
    std::vector<nlohmann::json> Run(const std::string& steps)
    {
        Game_Options options;
        options.content_dir = STOMP_CONTENT_DIR;
        options.save_dir = save_dir.string();
        std::ostringstream out;
        Scenario_Runner runner("missions.json", options, out);
        std::string error;
        // The steps come without brackets and without a closing comma: {"wait": 1.0} becomes
        // {"clock": 1767225600, "steps": [{"wait": 1.0}]}.
        const std::string script =
            R"({"clock": )" + std::to_string(Clock_Start) + R"(, "steps": [)" + steps + "]}";
        // A script that doesn't load isn't run. The check can't be an ASSERT, which needs a void
        // function, so a failed run returns the dumps it got to and the size checks in the tests
        // stop one that has too few.
        EXPECT_TRUE(runner.Load(script, error) && runner.Run(error)) << error;
        std::vector<nlohmann::json> values;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);)
        {
            // One JSON object per line is expected; other text throws and fails the test, while
            // objects without values are passed over.
            auto j = nlohmann::json::parse(line);
            if (j.contains("values"))
                values.push_back(j["values"]);
        }
        return values;
    }

    // Missions are dumped as paths but the active ones by bare name. "A/B" gives "B"; with no
    // slash, npos + 1 wraps to 0 and the whole text is kept.
    static std::string Base_Name(const nlohmann::json& path)
    {
        const std::string p = path.get<std::string>();
        return p.substr(p.rfind('/') + 1);
    }

    fs::path save_dir;
};

const char* Started = R"({"until": "section:Game_Section", "timeout": 5})";
const char* States =
    R"({"dump": ["Daily_Mission_Control.Active_Mission_Names", "Daily_Mission_Control.Missions",
                 "Daily_Mission_Control.Missions.0.State", "Daily_Mission_Control.Missions.1.State",
                 "Daily_Mission_Control.Missions.2.State", "Daily_Mission_Control.Missions.3.State",
                 "Daily_Mission_Control.Missions.4.State", "Daily_Mission_Control.Mission_Start_Time",
                 "Game_Control.Coins", "Game_Control.Tickets", "Daily_Mission_Control.Missions.0.Reward_Type",
                 "Daily_Mission_Control.Missions.0.Give_Coins", "Daily_Mission_Control.Missions.0.Give_Tickets",
                 "time"]})";
} // namespace

TEST_F(Mission_Scenario_Test, A_First_Start_Activates_Missions_1_To_3_With_A_Whole_Period_Left)
{
    auto v = Run(std::string(Started) + "," + States);
    ASSERT_EQ(v.size(), 1u);
    const auto& missions = v[0]["Daily_Mission_Control.Missions"];
    ASSERT_GE(missions.size(), 5u);
    EXPECT_EQ(
        v[0]["Daily_Mission_Control.Active_Mission_Names"],
        nlohmann::json::array({Base_Name(missions[0]), Base_Name(missions[1]), Base_Name(missions[2])}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(v[0]["Daily_Mission_Control.Missions." + std::to_string(i) + ".State"],
                  i < 3 ? "Active" : "Waiting");
    // Started by the loader 2 s in; the period counts from that second.
    const int64_t start = v[0]["Daily_Mission_Control.Mission_Start_Time"];
    EXPECT_GE(start, Clock_Start + 1);
    EXPECT_LE(start, Clock_Start + 2);
}

TEST_F(Mission_Scenario_Test, A_Restart_Inside_The_Period_Keeps_The_Three_And_Their_States)
{
    // The states are set by hand, then saved, because the restart reads them back from disk. An
    // hour is well inside the 86400-second period.
    auto v = Run(std::string(Started) + R"(,
        {"set": "Daily_Mission_Control.Missions.0.State", "value": "Completed"},
        {"set": "Daily_Mission_Control.Missions.2.State", "value": "Completed"},
        {"call": "Game_Control.Save_Game_Data"},
        {"clock_advance": 3600},
        {"restart": true},)" +
                 Started + "," + States);
    ASSERT_EQ(v.size(), 1u);
    const auto& missions = v[0]["Daily_Mission_Control.Missions"];
    EXPECT_EQ(
        v[0]["Daily_Mission_Control.Active_Mission_Names"],
        nlohmann::json::array({Base_Name(missions[0]), Base_Name(missions[1]), Base_Name(missions[2])}));
    EXPECT_EQ(v[0]["Daily_Mission_Control.Missions.0.State"], "Completed")
        << "nothing paid inside the period";
    EXPECT_EQ(v[0]["Daily_Mission_Control.Missions.1.State"], "Active");
    EXPECT_EQ(v[0]["Daily_Mission_Control.Missions.2.State"], "Completed");
    EXPECT_EQ(v[0]["Game_Control.Coins"], 0);
    EXPECT_EQ(v[0]["Game_Control.Tickets"], 0);
    // The upper bound alone shows the start was carried over: one taken at the restart would be at
    // least Clock_Start + 3600.
    EXPECT_LE(v[0]["Daily_Mission_Control.Mission_Start_Time"].get<int64_t>(), Clock_Start + 2)
        << "the same period";
}

TEST_F(Mission_Scenario_Test, A_Restart_After_The_Period_Pays_Resets_And_Picks_The_Next_Waiting_Ones)
{
    // The first three missions enter the new period in different states: one completed and unpaid,
    // one under way, one already claimed.
    auto v =
        Run(std::string(Started) + R"(,
        {"set": "Daily_Mission_Control.Missions.0.State", "value": "Completed"},
        {"set": "Daily_Mission_Control.Missions.1.Walked_Meters", "value": 3.5},
        {"set": "Daily_Mission_Control.Missions.2.State", "value": "Claimed"},
        {"call": "Game_Control.Save_Game_Data"},
        {"clock_advance": 86400},
        {"restart": true},)" +
            Started + "," + States + R"(, {"dump": ["Daily_Mission_Control.Missions.1.Walked_Meters"]})");
    ASSERT_EQ(v.size(), 2u);
    const auto& d = v[0];
    const auto& missions = d["Daily_Mission_Control.Missions"];
    EXPECT_EQ(d["Daily_Mission_Control.Missions.0.State"], "Claimed") << "the completed one is paid";
    // The authored content decides the kind of reward, so the check follows it. The balance starts
    // at 0, so it has to equal the payment exactly.
    const bool coins = d["Daily_Mission_Control.Missions.0.Reward_Type"] == "Coins";
    EXPECT_EQ(d[coins ? "Game_Control.Coins" : "Game_Control.Tickets"],
              d[coins ? "Daily_Mission_Control.Missions.0.Give_Coins"
                      : "Daily_Mission_Control.Missions.0.Give_Tickets"]);
    // 0 and 2 are claimed and passed over, 1 is waiting again after its reset, and 3 and 4 fill
    // the other two places.
    EXPECT_EQ(
        d["Daily_Mission_Control.Active_Mission_Names"],
        nlohmann::json::array({Base_Name(missions[1]), Base_Name(missions[3]), Base_Name(missions[4])}));
    EXPECT_EQ(d["Daily_Mission_Control.Missions.1.State"], "Active") << "reset, then offered again first";
    EXPECT_EQ(v[1]["Daily_Mission_Control.Missions.1.Walked_Meters"], 0);
    EXPECT_GE(d["Daily_Mission_Control.Mission_Start_Time"].get<int64_t>(), Clock_Start + 86400);
}

TEST_F(Mission_Scenario_Test, The_Period_Ending_While_Playing_Opens_The_Popup_Within_A_Second)
{
    // No restart here: the running game has to notice the end by itself. The first dump keeps the
    // old names for comparison, and the 0.05 s over a second leaves room for a frame.
    auto v = Run(std::string(Started) + R"(,
        {"until": "level_ready", "timeout": 10},
        {"dump": ["Daily_Mission_Control.Active_Mission_Names"]},
        {"set": "Daily_Mission_Control.Missions.0.State", "value": "Completed"},
        {"clock_advance": 86400},
        {"until": "active:UI/Old_Daily_Mission_Popup", "timeout": 1.05},
        {"dump": ["Daily_Mission_Control.Active_Mission_Names", "Daily_Mission_Control.Missions.0.State",
                  "UI/Old_Daily_Mission_Popup/Window/Timer_Group/Timer_Text.Text.Content"]})");
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NE(v[1]["Daily_Mission_Control.Active_Mission_Names"],
              v[0]["Daily_Mission_Control.Active_Mission_Names"]);
    EXPECT_EQ(v[1]["Daily_Mission_Control.Missions.0.State"], "Claimed");
    EXPECT_EQ(v[1]["UI/Old_Daily_Mission_Popup/Window/Timer_Group/Timer_Text.Text.Content"], "24:00:00")
        << "a whole new period, from the popup's first frame";
}

TEST_F(Mission_Scenario_Test, Exactly_A_Whole_Period_Left_Reads_24_Hours_And_A_Second_Less_23_59_59)
{
    const char* timer =
        R"({"dump": ["UI/Old_Daily_Mission_Popup/Window/Timer_Group/Timer_Text.Text.Content"]})";
    // Reset_Missions opens a period at 1800000000. The last clock is 43200 s later, leaving
    // 12:00:00, and the second waited takes it to 11:59:59. The popup is not shown again before
    // that last dump, so the text must have been refreshed by the open popup itself.
    auto v = Run(std::string(Started) + R"(,
        {"clock": 1800000000},
        {"call": "Daily_Mission_Control.Reset_Missions"},
        {"call": "UI_Control.ShowDailymissionPopup"},)" +
                 timer + R"(,
        {"clock": 1800000001},
        {"call": "UI_Control.ShowDailymissionPopup"},)" +
                 timer + R"(,
        {"clock": 1800043200},
        {"wait": 1.0},)" +
                 timer);
    ASSERT_EQ(v.size(), 3u);
    const char* key = "UI/Old_Daily_Mission_Popup/Window/Timer_Group/Timer_Text.Text.Content";
    EXPECT_EQ(v[0][key], "24:00:00");
    EXPECT_EQ(v[1][key], "23:59:59");
    EXPECT_EQ(v[2][key], "11:59:59") << "the timer ticks while open";
}
