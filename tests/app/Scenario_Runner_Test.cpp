#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Scenario_Runner.h"

namespace fs = std::filesystem;

namespace
{
class Scenario_Runner_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        save_dir = fs::temp_directory_path() /
                   ("stomp_scenario_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(save_dir);
    }
    void TearDown() override { fs::remove_all(save_dir); }

    // Runs a script; returns true when it ran to its end.
    bool Run(const std::string& script, std::string& output, std::string& error)
    {
        Game_Options options;
        options.content_dir = STOMP_CONTENT_DIR;
        options.save_dir = save_dir.string();
        std::ostringstream out;
        Scenario_Runner runner("script.json", options, out);
        bool ok = runner.Load(script, error) && runner.Run(error);
        output = out.str();
        return ok;
    }

    static std::vector<nlohmann::json> Lines(const std::string& output)
    {
        std::vector<nlohmann::json> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    fs::path save_dir;
};

TEST_F(Scenario_Runner_Test, Bad_Scripts_Name_The_File_And_The_Step)
{
    struct Case
    {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"{", "script.json: malformed JSON"},
        {R"({"steps": 3})", "script.json: steps: expected an array"},
        {R"({"stepz": []})", "script.json: unknown member \"stepz\""},
        {R"({"ads": {"rewarded": "maybe"}, "steps": []})", "script.json: ads.rewarded"},
        {R"({"steps": [{"wait": 0.1}, {"jump": true}]})", "script.json: step 2: unknown step"},
        {R"({"steps": [{"until": "lunch"}]})", "script.json: step 1: unknown event \"lunch\""},
        {R"({"steps": [{"until": "level_completed", "timeout": 0.5}]})",
         "script.json: step 1: timeout after 0.5 s waiting for level_completed"},
        {R"({"steps": [{"dump": ["Nobody.Field"]}]})", "script.json: step 1: no registry entry or object \"Nobody\""},
        {R"({"steps": [{"dump": ["Game_Control.No_Such_Field"]}]})", "script.json: step 1: Game_Control.No_Such_Field"},
        {R"({"steps": [{"call": "Game_Control.No_Such_Method"}]})", "script.json: step 1: Game_Control has no callable"},
        {R"({"steps": [{"click": "UI/Nothing/Here"}]})", "script.json: step 1: click: no object at"},
        {R"({"steps": [{"release": true}]})", "script.json: step 1: release: the pointer is not down"},
        {R"({"steps": [{"wait": 1, "timeout": 2}]})", "script.json: step 1: unknown member \"timeout\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        std::string out, error;
        EXPECT_FALSE(Run(c.script, out, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST_F(Scenario_Runner_Test, Dumps_Store_Time_And_Fields_Then_Done)
{
    const char* script = R"({
        "seed": 3, "clock": 1767225600,
        "store": {"Coins": 500, "Save_Data_Version": 3, "Note": "hi"},
        "steps": [
            {"wait": 1},
            {"dump": ["store:Coins", "store:Note", "store:Missing", "time"]},
            {"wait": 0.5},
            {"dump": ["time"]}
        ]})";
    std::string out, error;
    ASSERT_TRUE(Run(script, out, error)) << error;
    auto lines = Lines(out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["t"], 1.0);
    EXPECT_EQ(lines[0]["frame"], 60);
    EXPECT_EQ(lines[0]["values"]["store:Coins"], 500);
    EXPECT_EQ(lines[0]["values"]["store:Note"], "hi");
    EXPECT_TRUE(lines[0]["values"]["store:Missing"].is_null());
    EXPECT_EQ(lines[0]["values"]["time"]["utc"], 1767225601);
    EXPECT_EQ(lines[1]["values"]["time"]["real"], 1.5);
    EXPECT_EQ(lines[2], (nlohmann::json{{"done", true}, {"t", 1.5}, {"frames", 90}}));
}

TEST_F(Scenario_Runner_Test, Same_Script_Gives_The_Same_Output)
{
    const char* script = R"({
        "seed": 11, "clock": 1767225600,
        "remote": {"values": {"bonus_levels": "1"}, "at": 0.5},
        "steps": [
            {"until": "level_ready", "timeout": 10},
            {"hold": 0.4},
            {"wait": 1},
            {"dump": ["Game_Control.Current_Scene_Name", "log", "events", "store:*"]}
        ]})";
    std::string first, second, error;
    ASSERT_TRUE(Run(script, first, error)) << error;
    fs::remove_all(save_dir);
    ASSERT_TRUE(Run(script, second, error)) << error;
    EXPECT_EQ(first, second);
}

TEST_F(Scenario_Runner_Test, Restart_And_Kill_Start_Again_On_The_Same_Store)
{
    const char* script = R"({
        "clock": 1767225600,
        "steps": [
            {"until": "level_ready", "timeout": 10},
            {"call": "Game_Control.Save_Game_Data"},
            {"restart": true},
            {"dump": ["store:Save_Data_Version", "time"]},
            {"until": "level_ready", "timeout": 10},
            {"kill": true},
            {"dump": ["store:Save_Data_Version"]}
        ]})";
    std::string out, error;
    ASSERT_TRUE(Run(script, out, error)) << error;
    auto lines = Lines(out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["values"]["store:Save_Data_Version"], 3);
    EXPECT_EQ(lines[1]["values"]["store:Save_Data_Version"], 3);
    // The clock goes on across the restart.
    EXPECT_EQ(lines[0]["values"]["time"]["utc"], 1767225602);
    EXPECT_EQ(lines[0]["values"]["time"]["game"], lines[0]["t"]);
}
} // namespace
