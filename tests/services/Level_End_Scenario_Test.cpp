/*
 * Runs one scripted game from start to paid offer through the scenario runner and checks what it
 * printed. The bot plays the level, the script dumps the state, takes the gauge offer with a
 * watched video, and dumps again. The runner writes JSON lines to a string stream, and the test
 * compares the two dumps to see what the offer changed. The analytics file in the save folder is
 * then read as a second witness of the same run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Scenario_Runner.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

// A level played to its end by the bot, then the gauge, the video and what the services saw,
// as QA would script it.
TEST(Level_End_Scenario_Test, A_Completed_Level_Pays_The_Gauge_Offer_And_Reports_It)
{
    // The process id keeps test processes running at the same time out of each other's saves. The
    // folder is removed first because an earlier process with the same id may have left one
    // behind.
    const fs::path save_dir =
        fs::temp_directory_path() / ("stomp_level_end_scenario_" + std::to_string(::getpid()));
    fs::remove_all(save_dir);
    Game_Options options;
    options.content_dir = STOMP_CONTENT_DIR;
    options.save_dir = save_dir.string();
    std::ostringstream out;
    Scenario_Runner runner("level_end.json", options, out);
    // Skipped revives do not restart the interstitial interval, so the completion asks for one.
    const std::string script = R"({"seed": 3, "ads": {"rewarded": "skip", "interstitial": "show"}, "steps": [
        {"autoplay": "level_completed", "timeout": 600},
        {"until": "active:UI/Level_Completed_Screen", "timeout": 5},
        {"dump": ["Game_Control.Coins", "Game_Control.Current_Level_Coins", "events"]},
        {"ads": {"rewarded": "watch"}},
        {"call": "UI_Control.Level_Completed_Screen.RV_Gauge_Claimer.Set_Needle_Angle", "args": [30]},
        {"click": "UI/Level_Completed_Screen/Card/Offer_Buttons/Gauge/Claim_X_Button"},
        {"until": "active:UI/Level_Completed_Screen/Card/After_Offer_Buttons", "timeout": 5},
        {"dump": ["Game_Control.Coins", "Game_Control.Current_Level_Coins", "UI_Control.Level_Completed_Screen.RV_Multiplier",
                  "Monetization_Control.Last_Ad_Watch_Time", "time", "events"]}
    ]})";
    std::string error;
    // Running is tried only if loading succeeded, and either one leaves its message in the same
    // string.
    ASSERT_TRUE(runner.Load(script, error) && runner.Run(error)) << error;
    std::vector<json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    // The two dumps come first, and the runner adds one more line, which is not examined here.
    ASSERT_EQ(lines.size(), 3u);

    const json& before = lines[0]["values"];
    const int balance = before["Game_Control.Coins"];
    const int earned = before["Game_Control.Current_Level_Coins"];
    // With nothing earned, the multiplied amounts below would hold even if the offer paid nothing.
    ASSERT_GT(earned, 0);
    std::vector<std::string> interstitials;
    for (const json& e : before["events"])
        if (e["service"] == "ads" && e["kind"] == "interstitial")
            interstitials.push_back(e["placement"]);
    // One at the completion, and one for each retry past the first half minute; all as "default".
    ASSERT_FALSE(interstitials.empty()) << before["events"].dump();
    for (const std::string& placement : interstitials)
        EXPECT_EQ(placement, "default");

    const json& after = lines[1]["values"];
    EXPECT_EQ(after["UI_Control.Level_Completed_Screen.RV_Multiplier"], 3);
    // The balance already contains the earned coins once, so tripling them adds only two more
    // shares. With 40 earned and a balance of 40, the balance becomes 120 and the level's coins
    // 120.
    EXPECT_EQ(after["Game_Control.Coins"], balance + 2 * earned);
    EXPECT_EQ(after["Game_Control.Current_Level_Coins"], 3 * earned);
    EXPECT_NEAR(after["Monetization_Control.Last_Ad_Watch_Time"].get<double>(),
                after["time"]["real"].get<double>(), 1.0)
        << "the watched video restarts the interval";
    bool level_end_video = false;
    for (const json& e : after["events"])
        level_end_video |= e["service"] == "ads" && e["kind"] == "rewarded" &&
                           e["placement"] == "Level_End" && e["outcome"] == "watch";
    EXPECT_TRUE(level_end_video);

    // The analytics file has the level's start and completion as lines of their own.
    std::ifstream file(save_dir / "analytics.jsonl");
    // Only progression lines are collected, as the file mixes all kinds. Failed tries can add
    // entries in between, so just the first and last are compared.
    std::vector<std::string> progression;
    for (std::string line; std::getline(file, line);)
    {
        const json event = json::parse(line);
        if (event["kind"] == "progression")
            progression.push_back(event["name"]);
        EXPECT_TRUE(event.contains("time"));
    }
    ASSERT_FALSE(progression.empty());
    EXPECT_EQ(progression.front(), "Start:Level000");
    EXPECT_EQ(progression.back(), "Complete:Level000");
    fs::remove_all(save_dir);
}
