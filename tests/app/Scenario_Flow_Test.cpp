/*
 * Plays scripted sessions of the whole game through Scenario_Runner on the real content and checks
 * what they print. A test writes its script as JSON text or builds it as a JSON value, the fixture
 * runs it against a save folder of its own, and the printed lines come back parsed, one JSON value
 * per line. Dumps appear in script order, so lines[0] is the first dump, lines[1] the second. The
 * size checks expect one line more than the script has dumps. Where a test runs several scripts,
 * it clears the save folder between them, because progress kept there would change the next start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/Scenario_Runner.h"

namespace fs = std::filesystem;

// The game's flow as designers and QA script it: each test is a script run by the runner on the
// real content, and reads the runner's output lines.
namespace
{
// Gives a test its own save folder and two ways to run a script: as raw text, or as parsed lines.
// The folder outlives a single run within a test, so a test that runs twice has to remove it
// itself to start afresh.
class Scenario_Flow_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test's name together keep tests apart, also when several
        // processes run them at the same time; a shared folder would let one test's progress leak
        // into another's store.
        save_dir =
            fs::temp_directory_path() / ("stomp_flow_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier process with the same id may have left behind, for instance after
        // a crash that skipped TearDown. Removing a folder that does not exist is no error.
        fs::remove_all(save_dir);
    }
    void TearDown() override { fs::remove_all(save_dir); }

    // The runner's output as printed.
    std::string Run_Text(const std::string& script)
    {
        Game_Options options;
        options.content_dir = STOMP_CONTENT_DIR;
        options.save_dir = save_dir.string();
        std::ostringstream out;
        Scenario_Runner runner("flow.json", options, out);
        std::string error;
        // The && stops at the first failure, so a script that does not load is not run and error
        // holds the message of the step that failed. EXPECT is needed here because the fatal
        // ASSERT macros return without a value, which a function returning a string cannot do. The
        // test therefore goes on with whatever was printed.
        EXPECT_TRUE(runner.Load(script, error) && runner.Run(error)) << error;
        return out.str();
    }

    // Splits the printed text at the line ends and parses each piece. A line that is not JSON
    // makes parse throw, which fails the test. The objects are plain nlohmann::json, which sorts
    // its keys, so a test that cares about printed order has to use Run_Text.
    std::vector<nlohmann::json> Run(const std::string& script)
    {
        std::vector<nlohmann::json> lines;
        std::istringstream in(Run_Text(script));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    fs::path save_dir;
};

TEST_F(Scenario_Flow_Test, The_First_Level_Loads_About_2_35_Seconds_After_Start)
{
    auto lines = Run(R"({"steps": [
        {"until": "section:Game_Section", "timeout": 5}, {"dump": ["time"]},
        {"until": "scene_loaded", "timeout": 5}, {"dump": ["Game_Control.Current_Scene_Name"]}
    ]})");
    // Fatal on purpose, as in the tests below: a script that stopped early prints fewer lines, and
    // indexing past them would be undefined behaviour rather than a readable failure.
    ASSERT_EQ(lines.size(), 3u);
    // 2 s loader wait and 0.1 s before the fade; the load itself starts 0.25 s later.
    EXPECT_NEAR(lines[0]["t"].get<double>(), 2.1, 0.05);
    // The tolerance allows 2.25 to 2.45 s, twice as wide as the one for the section, whose bounds
    // are 2.05 to 2.15 s.
    EXPECT_NEAR(lines[1]["t"].get<double>(), 2.35, 0.1);
    EXPECT_FALSE(lines[1]["values"]["Game_Control.Current_Scene_Name"].get<std::string>().empty());
}

TEST_F(Scenario_Flow_Test, The_First_Completed_Level_Writes_The_Eleven_Keys_With_Version_3)
{
    auto lines = Run(R"({"seed": 3, "steps": [
        {"autoplay": "level_completed", "timeout": 600},
        {"dump": ["store:Current_Level_Index"]},
        {"autoplay": "saved", "timeout": 60},
        {"dump": ["store:*", "Game_Control.Current_Level_Index"]}
    ]})");
    ASSERT_EQ(lines.size(), 3u);
    // A daily mission finished during the level may have saved already, but not the level's end.
    const auto& before = lines[0]["values"]["store:Current_Level_Index"];
    // Both forms mean that no passed level is recorded: null when the key has not been written, 0
    // when an earlier save wrote the index of the level still being played.
    EXPECT_TRUE(before.is_null() || before == 0) << "the level's end is not saved before it ends";
    // The wildcard dump is a single object holding the store's keys, so it can be asked for each
    // key by its bare name, without the store: prefix.
    const auto& store = lines[1]["values"]["store:*"];
    for (const char* key :
         {"Coins", "Tickets", "Current_Level_Index", "Shop_Data", "Shop_Screen_v02_Data",
          "Current_Bonus_Level_List_Index", "Current_Bonus_Level_Index", "Bonus_Levels_Control_Data",
          "Daily_Mission_Data", "Big_Reward_Data", "Save_Data_Version"})
        EXPECT_TRUE(store.contains(key)) << key;
    EXPECT_EQ(store["Save_Data_Version"], 3);
    // The first level has index 0, so finishing it moves the index to 1. The store and the running
    // game must agree, or a restart would resume at another level than the one shown.
    EXPECT_EQ(store["Current_Level_Index"], 1);
    EXPECT_EQ(lines[1]["values"]["Game_Control.Current_Level_Index"], 1);
}

TEST_F(Scenario_Flow_Test, Giving_Up_A_Failed_Level_Takes_Back_Its_Coins_And_Loads_It_Again)
{
    // The bot with this seed fails an early level (the second street, with the shipped content);
    // find the failure, then give up by hand.
    auto lines = Run(R"({"seed": 3, "store": {"Coins": 500, "Save_Data_Version": 3}, "steps": [
        {"autoplay": "level_failed", "timeout": 900},
        {"dump": ["Game_Control.Coins", "Game_Control.Current_Level_Coins", "Game_Control.Current_Scene_Name",
                  "Game_Control.Current_Level_Index"]},
        {"until": "active:UI/Level_Failed_Screen/Retry_Button", "timeout": 10},
        {"dump": ["Game_Control.Coins", "Game_Control.Current_Level_Coins"]},
        {"click": "UI/Level_Failed_Screen/Retry_Button"},
        {"until": "level_ready", "timeout": 10},
        {"dump": ["Game_Control.Coins", "Game_Control.Current_Level_Coins", "Game_Control.Current_Scene_Name",
                  "Game_Control.Current_Level_Index"]}
    ]})");
    // Three dumps: at the moment of failure, once the retry button is active, and when the level
    // is ready again.
    ASSERT_EQ(lines.size(), 4u);
    const auto& failed = lines[0]["values"];
    // A foot sliding on after the failure may crush a few more props; they belong to the attempt.
    const auto& given_up = lines[1]["values"];
    // The second dump is the one to subtract from, since coins may still arrive between the
    // failure and the click. With 620 coins of which 35 belong to the attempt, the reloaded level
    // must start with 585.
    const auto& again = lines[2]["values"];
    EXPECT_GE(given_up["Game_Control.Current_Level_Coins"].get<int>(),
              failed["Game_Control.Current_Level_Coins"].get<int>());
    EXPECT_EQ(again["Game_Control.Coins"].get<int>(),
              given_up["Game_Control.Coins"].get<int>() -
                  given_up["Game_Control.Current_Level_Coins"].get<int>());
    EXPECT_EQ(again["Game_Control.Current_Level_Coins"], 0);
    // Same scene and same index: giving up neither advances the player nor swaps the level for
    // another one.
    EXPECT_EQ(again["Game_Control.Current_Scene_Name"], failed["Game_Control.Current_Scene_Name"]);
    EXPECT_EQ(again["Game_Control.Current_Level_Index"], failed["Game_Control.Current_Level_Index"]);
}
} // namespace

TEST_F(Scenario_Flow_Test, A_Trip_Bought_With_Tickets_Is_Played_Through_And_The_Regular_Levels_Resume)
{
    // The stored index 2 and the 9 tickets are the numbers the later checks build on. Each
    // autoplay to level_ready plays the current street to its end and stops when the next level
    // stands ready, so three of them lead through the three Paris streets and back to a regular
    // level.
    auto lines = Run(R"({"seed": 5,
        "store": {"Save_Data_Version": 3, "Current_Level_Index": 2, "Tickets": 9, "Christmas_Popup": 1, "Spooky_Button": 1},
        "steps": [
        {"until": "level_ready", "timeout": 10},
        {"call": "UI_Control.Bonus_Level_Screen.Show"}, {"wait": 0.4},
        {"click": "UI/Bonus_Level_Screen/Card/Menu_Content/Paris/Go_Button"},
        {"dump": ["Game_Control.Tickets", "Game_Control.Current_Level_Index"]},
        {"until": "level_ready", "timeout": 10},
        {"dump": ["Game_Control.Current_Scene_Name"]},
        {"autoplay": "level_ready", "timeout": 120},
        {"dump": ["Game_Control.Current_Scene_Name"]},
        {"autoplay": "level_ready", "timeout": 120},
        {"dump": ["Game_Control.Current_Scene_Name"]},
        {"autoplay": "level_ready", "timeout": 120},
        {"dump": ["Game_Control.Current_Scene_Name", "Game_Control.Levels.3", "Game_Control.Current_Level_Index",
                  "Game_Control.Current_Bonus_Level_List_Index", "store:Current_Bonus_Level_List_Index",
                  "store:Current_Level_Index", "store:Bonus_Levels_Control_Data"]}
    ]})");
    ASSERT_EQ(lines.size(), 6u);
    const auto& bought = lines[0]["values"];
    // 9 tickets less the price of 8 leave 1. The dump follows the click directly, so the payment
    // has to be made at once and not when the trip loads.
    EXPECT_EQ(bought["Game_Control.Tickets"], 1) << "Paris costs 8 tickets";
    EXPECT_EQ(bought["Game_Control.Current_Level_Index"], 3) << "the regular level left counts as passed";
    // The city's own streets, none of the regular list's.
    EXPECT_EQ(lines[1]["values"]["Game_Control.Current_Scene_Name"], "Level_Paris_01");
    EXPECT_EQ(lines[2]["values"]["Game_Control.Current_Scene_Name"], "Level_Paris_02");
    EXPECT_EQ(lines[3]["values"]["Game_Control.Current_Scene_Name"], "Level_Paris_03");
    const auto& back = lines[4]["values"];
    // The scene is compared with the game's own list at index 3 and not with a fixed name, so the
    // content may reorder its levels without breaking the test.
    EXPECT_EQ(back["Game_Control.Current_Scene_Name"], back["Game_Control.Levels.3"]);
    EXPECT_EQ(back["Game_Control.Current_Level_Index"], 3);
    // The value -1 stands for no trip in progress. It is checked in memory and in the store,
    // because a stale stored index would send the player back into the trip after a restart.
    EXPECT_EQ(back["Game_Control.Current_Bonus_Level_List_Index"], -1);
    EXPECT_EQ(back["store:Current_Bonus_Level_List_Index"], -1);
    EXPECT_EQ(back["store:Current_Level_Index"], 3);
    // The store keeps this record as a string that itself contains JSON, so it needs a second
    // parse before its fields can be read.
    const auto record = nlohmann::json::parse(back["store:Bonus_Levels_Control_Data"].get<std::string>());
    // The comparison covers the whole object, so an additional field in the record would fail it
    // too. The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(record["Level_List"][0], (nlohmann::json{{"Name", "Paris"}, {"Unlocked", true}}));
    EXPECT_EQ(record["Level_List"][2], (nlohmann::json{{"Name", "New_York"}, {"Unlocked", false}}))
        << "a trip not bought stays closed";
}

// Each shop's buttons are made from one template; each is reached by its item's name, also in
// the frame its list was rebuilt.
TEST_F(Scenario_Flow_Test, Shop_Item_Buttons_Are_Named_After_Their_Items_In_Every_Shop)
{
    // Describes one list of buttons: a button's path is content + "/" + item, and its component is
    // read at that path. The same record builds the dump request and the expected answers, so the
    // two cannot drift apart.
    struct Shop
    {
        std::string content;   // where the shop puts its buttons
        std::string component; // the button's component
        std::vector<std::string> items;
        bool shown = true; // the list on screen (the tiered shop shows one tier at a time)
    };
    const Shop tiered_stylish{"UI/Shop_Screen_v02/Shop_Menu_Stylish/Scroll/Content",
                              "Shop_Item_Button_v02",
                              {"Hair_Brown_Bob", "Hair_Blonde_Ponytail"}};
    // Belongs to the tier that is not selected: its button must still be found by name and know
    // its item, while its active state reads false.
    const Shop tiered_glamour{"UI/Shop_Screen_v02/Shop_Menu_Glamour/Scroll/Content",
                              "Shop_Item_Button_v02",
                              {"Hair_Pink_Bun"},
                              false};
    const Shop simple{
        "UI/Shop_Screen_v01/Row/Content", "Shop_Item_Button_v01", {"Hair_Brown_Bob", "Hair_Blonde_Ponytail"}};
    const Shop in_level{"UI/Stomp_Shop_Screen/Window/Content",
                        "Stomp_Shop_Item_Button",
                        {"Sparkle_Steps", "Hair_Blonde_Ponytail", "Glasses_Round"}};
    // Builds one dump step for the lists given, asking two things per item: the item the button
    // holds, and whether the button is active. For two shops with two items and one item this
    // makes six entries in a single output line.
    auto dump = [](std::initializer_list<const Shop*> shops)
    {
        std::string list;
        // The separator is left out only while the list is still empty, which keeps the JSON free
        // of a leading comma.
        for (const Shop* shop : shops)
            for (const std::string& item : shop->items)
                list += std::string(list.empty() ? "" : ", ") + "\"" + shop->content + "/" + item + "." +
                        shop->component + ".Shop_Item\", \"active:" + shop->content + "/" + item + "\"";
        return R"({"dump": [)" + list + "]}";
    };
    // The category is switched to 1 and back to 0 with no wait before the dump, so the names are
    // looked up in the very frame the list was rebuilt. A wait added there would let a button that
    // gets its name a frame late pass unnoticed.
    auto lines = Run(R"({"seed": 4, "clock": 1767225600,
        "store": {"Save_Data_Version": 3, "Current_Level_Index": 1, "Coins": 1000},
        "steps": [
        {"until": "level_ready", "timeout": 10},
        {"click": "UI/Game_Screen/Shop_Button"}, {"wait": 0.5},
        {"call": "UI_Control.Shop_Screen_v02.Tier_Button_Clicked", "args": [0]},
        {"call": "UI_Control.Shop_Screen_v02.Category_Button_Clicked", "args": [1]},
        {"call": "UI_Control.Shop_Screen_v02.Category_Button_Clicked", "args": [0]}, )" +
                     dump({&tiered_stylish, &tiered_glamour}) + R"(,
        {"click": "UI/Shop_Screen_v02/Close_Button"}, {"wait": 0.5},
        {"call": "UI_Control.Shop_Screen_v01.Show"}, {"wait": 0.2}, )" +
                     dump({&simple}) + R"(,
        {"call": "UI_Control.Shop_Screen_v01.Hide"}, {"wait": 0.5},
        {"autoplay": "active:UI/Stomp_Shop_Screen", "timeout": 60}, {"wait": 0.6}, )" +
                     dump({&in_level}) + "]}");
    ASSERT_EQ(lines.size(), 4u);
    const Shop* shown[] = {&tiered_stylish, &simple, &in_level};
    for (size_t i = 0; i < 3; ++i)
        for (const Shop* shop : i == 0 ? std::vector<const Shop*>{&tiered_stylish, &tiered_glamour}
                                       : std::vector<const Shop*>{shown[i]})
            for (const std::string& item : shop->items)
            {
                const std::string path = shop->content + "/" + item;
                SCOPED_TRACE(path);
                const auto& v = lines[i]["values"];
                // The three shops must resolve an item to the same catalogue path, so
                // Hair_Brown_Bob is the same object in the tiered and in the simple shop.
                EXPECT_EQ(v[path + "." + shop->component + ".Shop_Item"], "Shop_Lists/Catalogue_A/" + item);
                EXPECT_EQ(v["active:" + path], shop->shown);
            }
}

TEST_F(Scenario_Flow_Test, The_Active_Level_List_And_The_Remote_Values_Read_As_Json)
{
    const std::string text =
        Run_Text(R"({"remote": {"values": {"slot_machine": "1", "t11_level_list": "2"}, "at": 0.5},
        "steps": [
        {"until": "level_ready", "timeout": 10},
        {"dump": ["Game_Control.Levels", "Game_Control.Current_Scene_Name", "Game_Control.Current_Level_Index",
                  "Remote_Config_Control.Config_Values"]}
    ]})");
    // The dump is the first line printed. It is cut out of the raw text because Run would parse it
    // into a type that sorts the keys, and the order check below would then compare alphabetical
    // order.
    const std::string first_line = text.substr(0, text.find('\n'));
    // Read in the controller's own key order, as printed.
    const auto v = nlohmann::ordered_json::parse(first_line)["values"];
    // An array rather than a string: the list must arrive as JSON that can be indexed, with the
    // current index pointing at the scene being played.
    ASSERT_TRUE(v["Game_Control.Levels"].is_array());
    const int index = v["Game_Control.Current_Level_Index"];
    EXPECT_EQ(v["Game_Control.Levels"][size_t(index)], v["Game_Control.Current_Scene_Name"]);
    const auto& remote = v["Remote_Config_Control.Config_Values"];
    ASSERT_TRUE(remote.is_object());
    std::vector<std::string> keys;
    for (auto it = remote.begin(); it != remote.end(); ++it)
        keys.push_back(it.key());
    // The five cohort switches, then the ad pacing values.
    EXPECT_EQ(keys, (std::vector<std::string>{"t11_level_list", "t11_new_ftue", "bonus_levels",
                                              "new_daily_mission_popup", "slot_machine",
                                              "interstitial_interval", "interstitial_after_ftue"}));
    EXPECT_EQ(remote["slot_machine"], "1");
    EXPECT_EQ(remote["t11_level_list"], "2");
}

// The level names its track, the music layer holds it while the level is played, the completion
// takes it off, and the next level puts its own on.
TEST_F(Scenario_Flow_Test, The_Music_Layer_Holds_The_Level_Music_While_The_Level_Is_Played)
{
    auto lines = Run(R"({"steps": [
        {"until": "level_ready", "timeout": 10},
        {"dump": ["Level_Control.Level_Music", "Audio_Control.Audio_Layers.1"]},
        {"hold": 1.2}, {"until": "step", "timeout": 5},
        {"dump": ["Audio_Control.Audio_Layers.1"]},
        {"autoplay": "level_completed", "timeout": 120},
        {"dump": ["Audio_Control.Audio_Layers.1"]},
        {"autoplay": "level_ready", "timeout": 60},
        {"dump": ["Level_Control.Level_Music", "Audio_Control.Audio_Layers.1"]}
    ]})");
    ASSERT_EQ(lines.size(), 5u);
    // Returns the music layer as dump i recorded it: 0 at the start of the level, 1 during the
    // first step, 2 after completion, 3 on the next level.
    auto layer = [&](size_t i) { return lines[i]["values"]["Audio_Control.Audio_Layers.1"]; };
    const std::string first = lines[0]["values"]["Level_Control.Level_Music"];
    const std::string second = lines[3]["values"]["Level_Control.Level_Music"];
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(first.rfind("Music_", 0), 0u) << first;
    EXPECT_NE(first, second) << "the first two levels are of different themes";
    const nlohmann::json playing_first = nlohmann::json::array({"Audio_Control/Sounds/" + first});
    EXPECT_EQ(layer(0), playing_first);
    EXPECT_EQ(layer(1), playing_first);
    // Only the finished level's track must be gone; the layer may be empty or hold something else
    // at this point.
    for (const auto& source : layer(2))
        EXPECT_NE(source, "Audio_Control/Sounds/" + first) << "stopped on completion";
    EXPECT_EQ(layer(3), nlohmann::json::array({"Audio_Control/Sounds/" + second}));
}

// Level after level as the bot plays them: each one's music is on the music layer while it plays.
TEST_F(Scenario_Flow_Test, Every_Level_The_Bot_Reaches_Plays_Its_Own_Music)
{
    nlohmann::json steps = nlohmann::json::array();
    // One round is ready, dump, completed. The dump sits between the two autoplays, so it reads
    // the level while it is being played. The autoplay steps stop at the first moment their
    // condition holds, and the timeouts bound a round that gets stuck.
    for (int i = 0; i < 80; ++i)
    {
        steps.push_back({{"autoplay", "level_ready"}, {"timeout", 120}});
        steps.push_back({{"dump",
                          {"Game_Control.Current_Scene_Name", "Level_Control.Level_Music",
                           "Audio_Control.Audio_Layers.1"}}});
        steps.push_back({{"autoplay", "level_completed"}, {"timeout", 300}});
    }
    std::set<std::string> levels, tracks;
    for (const nlohmann::json& line : Run(nlohmann::json{{"seed", 1}, {"steps", steps}}.dump()))
    {
        // The run also prints a line that is not a dump and has no values to read.
        if (!line.contains("values"))
            continue;
        const nlohmann::json& v = line["values"];
        const std::string level = v["Game_Control.Current_Scene_Name"],
                          music = v["Level_Control.Level_Music"];
        levels.insert(level);
        tracks.insert(music);
        const nlohmann::json& layer = v["Audio_Control.Audio_Layers.1"];
        // Searches the layer instead of comparing all of it, so another source beside the level's
        // own track does not fail the check.
        EXPECT_NE(std::find(layer.begin(), layer.end(), "Audio_Control/Sounds/" + music), layer.end())
            << level << " plays " << layer.dump() << ", not its " << music;
    }
    // The sets count a scene or a track once however often it returns. Without these two lower
    // bounds the loop would also pass if the bot kept replaying a single level or if all levels
    // shared one track.
    EXPECT_GE(levels.size(), 40u);
    EXPECT_GE(tracks.size(), 8u) << "the themes' tracks, not one for all";
}

namespace
{
// Taps at one point of the screen every 0.3 s from the level's start until some time after she
// fails, then waits and shows what was asked of the ads and where the revive button is.
std::string Tapping_Through_A_Failure(int width, int height, double x, double y, double taps_after)
{
    // Built as JSON values and not as text because the number of steps depends on taps_after. In
    // nlohmann's brace lists, pairs that begin with a string become an object, and other lists,
    // such as {x, y}, become an array.
    nlohmann::json steps = nlohmann::json::array();
    steps.push_back({{"until", "level_ready"}, {"timeout", 15}});
    for (int i = 0; i < 5; ++i)
        steps.push_back({{"tap", {x, y}}}), steps.push_back({{"wait", 0.3}});
    steps.push_back({{"call", "Player_Control.Level_Failed"}});
    // The small margin keeps rounding in the repeated += 0.3 from dropping the last tap. For 1.2
    // the taps fall at 0, 0.3, 0.6, 0.9 and 1.2 s after the failure, five in all; for 3.0 there
    // are eleven.
    for (double t = 0.0; t <= taps_after + 1e-6; t += 0.3)
        steps.push_back({{"tap", {x, y}}}), steps.push_back({{"wait", 0.3}});
    // Leaves time for a request that comes late to show up among the events before they are
    // dumped.
    steps.push_back({{"wait", 3.0}});
    steps.push_back({{"dump", {"events", "rect:UI/Level_Failed_Screen/Revive_Button"}}});
    nlohmann::json script = {
        {"seed", 3},
        {"clock", 1767225600},
        {"screen", {width, height}},
        {"store", {{"Save_Data_Version", 3}, {"Current_Level_Index", 2}, {"Christmas_Popup", 1}}},
        {"steps", steps}};
    return script.dump();
}

// True if at least one event is of the kind "rewarded". An event without a kind reads as an empty
// string and is passed over.
bool Asked_For_A_Rewarded_Video(const nlohmann::json& dump)
{
    for (const auto& e : dump["values"]["events"])
        if (e.value("kind", "") == "rewarded")
            return true;
    return false;
}
} // namespace

// The thumb steps at a steady beat and goes on for a moment after she falls: neither that beat
// at the centre nor at the height where the revive button sits may start a video.
TEST_F(Scenario_Flow_Test, Tapping_Every_Few_Tenths_Through_A_Failure_Never_Asks_For_A_Rewarded_Video)
{
    struct Case
    {
        int width, height;
        double x, y, taps_after;
    };
    // x and y are fractions of the screen, so one point serves portrait and landscape sizes alike.
    // The beat at 0.62 stops after 1.2 s because it lands on the revive button, which does answer
    // a tap once the screen has been up long enough, as the next test shows.
    const Case cases[] = {
        {540, 960, 0.5, 0.5, 3.0},  {1080, 1920, 0.5, 0.5, 3.0}, {1280, 720, 0.5, 0.5, 3.0},
        {540, 960, 0.5, 0.62, 1.2}, {1280, 720, 0.5, 0.62, 1.2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.y));
        // SetUp runs once for the whole test and not once per case, so the save of the case before
        // is removed here.
        fs::remove_all(save_dir);
        auto lines = Run(Tapping_Through_A_Failure(c.width, c.height, c.x, c.y, c.taps_after));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FALSE(Asked_For_A_Rewarded_Video(lines[0])) << lines[0]["values"]["events"].dump();
        // Exact comparison works because c.y comes from the same literal. The cases at the centre
        // need no check of the button's place.
        if (c.y != 0.62)
            continue;
        // The beat did land on the button: the revive is where the thumb taps.
        const auto& r = lines[0]["values"]["rect:UI/Level_Failed_Screen/Revive_Button"];
        // Without this check the test could pass simply because the button had moved away from the
        // taps. The rectangle reads as x, y, width and height, so a button with y 0.58 and height
        // 0.08 spans 0.58 to 0.66 and contains 0.62.
        ASSERT_TRUE(r.is_array());
        EXPECT_TRUE(c.y >= r[1].get<double>() && c.y <= r[1].get<double>() + r[3].get<double>()) << r.dump();
    }
}

// Once she has watched the screen for a moment the same tap on the revive button asks for it.
TEST_F(Scenario_Flow_Test, The_Revive_Button_Answers_A_Tap_Once_The_Failed_Screen_Has_Been_Shown_A_Moment)
{
    // The first tap comes 0.9 s after the failure and the second 0.2 + 0.6 s later, at about 1.7
    // s. Point, store and seed are the same for both, so only the time the screen has been shown
    // can explain a different answer.
    auto lines = Run(R"({"seed": 3, "clock": 1767225600, "screen": [540, 960],
        "store": {"Save_Data_Version": 3, "Current_Level_Index": 2, "Christmas_Popup": 1},
        "steps": [
        {"until": "level_ready", "timeout": 15},
        {"call": "Player_Control.Level_Failed"},
        {"wait": 0.9}, {"tap": [0.5, 0.62]}, {"wait": 0.2}, {"dump": ["events"]},
        {"wait": 0.6}, {"tap": [0.5, 0.62]}, {"wait": 0.2}, {"dump": ["events"]}
    ]})");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(Asked_For_A_Rewarded_Video(lines[0])) << "shown 0.25 s ago: too soon";
    EXPECT_TRUE(Asked_For_A_Rewarded_Video(lines[1]));
}

// A popup that opens by itself under the thumb takes no choice from a tap while it grows in.
TEST_F(Scenario_Flow_Test, A_Popup_Opening_Under_The_Thumb_Does_Not_Take_The_Tap_As_A_Choice)
{
    // [X, Y] marks the two places where the tap's position goes in. The first tap falls 0.15 s
    // after the popup becomes active, the second 0.5 s after the first.
    const std::string script = R"({"seed": 3, "clock": 1767225600, "screen": [540, 960],
        "store": {"Save_Data_Version": 3, "Current_Level_Index": 2},
        "steps": [
        {"until": "level_ready", "timeout": 15},
        {"until": "active:UI/Spooky_Popup", "timeout": 5}, {"wait": 0.15},
        {"dump": ["rect:UI/Spooky_Popup/Card/Travel_Button"]}, {"tap": [X, Y]}, {"wait": 0.2},
        {"dump": ["events"]},
        {"wait": 0.3}, {"tap": [X, Y]}, {"wait": 0.2}, {"dump": ["events"]}
    ]})";
    // The first run only measures: it taps near the corner, away from the button, and reads the
    // button's rectangle at the moment the second run will tap. The brackets are escaped because a
    // regular expression would otherwise read them as a set of characters.
    auto probe = Run(std::regex_replace(script, std::regex("\\[X, Y\\]"), "[0.01, 0.01]"));
    ASSERT_EQ(probe.size(), 4u);
    const auto& r = probe[0]["values"]["rect:UI/Spooky_Popup/Card/Travel_Button"];
    ASSERT_TRUE(r.is_array()) << "the popup's travel button";
    // Its centre as it grows, which stays on the button once grown.
    const std::string at = "[" + std::to_string(r[0].get<double>() + r[2].get<double>() / 2) + ", " +
                           std::to_string(r[1].get<double>() + r[3].get<double>() / 2) + "]";
    // The measuring run may have saved that the popup was seen. Starting again from the script's
    // store keeps both runs alike, so the measured position still applies.
    fs::remove_all(save_dir);
    auto lines = Run(std::regex_replace(script, std::regex("\\[X, Y\\]"), at));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_FALSE(Asked_For_A_Rewarded_Video(lines[1])) << "tapped as it opened";
    EXPECT_TRUE(Asked_For_A_Rewarded_Video(lines[2])) << "tapped once open";
}

// An unlock the wallet cannot pay for looks greyed and answers a tap with the refusal sound,
// taking nothing; one it can pay for looks as usual.
TEST_F(Scenario_Flow_Test, An_Unaffordable_Random_Unlock_Looks_Greyed_And_Says_No_To_A_Tap)
{
    // The same script with a wallet too small and one more than large enough, so the two outcomes
    // differ by the coins alone.
    for (const int coins : {10, 100000})
    {
        SCOPED_TRACE(coins);
        fs::remove_all(save_dir);
        const std::string button = "UI/Shop_Screen_v02/Unlock_Buttons/Buttons_Group/Unlock_Coins_Button";
        auto lines = Run(R"({"seed": 3, "clock": 1767225600,
            "store": {"Save_Data_Version": 3, "Current_Level_Index": 2, "Christmas_Popup": 1, "Coins": )" +
                         std::to_string(coins) + R"(},
            "steps": [
            {"until": "level_ready", "timeout": 15},
            {"click": "UI/Game_Screen/Shop_Button"}, {"wait": 0.6},
            {"dump": [")" +
                         button + R"(.Button.Normal_Colour", "Game_Control.Coins"]},
            {"click": ")" +
                         button + R"("}, {"wait": 0.05},
            {"dump": ["Audio_Control.Audio_Layers.0", "Game_Control.Coins"]}
        ]})");
        ASSERT_EQ(lines.size(), 3u);
        const auto& colour = lines[0]["values"][button + ".Button.Normal_Colour"];
        const auto& after = lines[1]["values"];
        // Refused means that the wallet is unchanged after the click. It is compared with the
        // stored amount, which relies on no coins being earned between the start and the dump.
        const bool refused = after["Game_Control.Coins"] == coins;
        const auto& sfx = after["Audio_Control.Audio_Layers.0"];
        const bool said_no = std::find(sfx.begin(), sfx.end(), "Audio_Control/Sounds/Fail") != sfx.end();
        if (coins == 10)
        {
            // One channel clearly below the full 1 is enough to show greying, and it leaves the
            // exact shade free to change. The affordable button below must be plain white at full
            // opacity.
            EXPECT_LT(colour[0].get<double>(), 0.7) << colour.dump();
            EXPECT_TRUE(refused);
            EXPECT_TRUE(said_no) << sfx.dump();
        }
        else
        {
            // nlohmann compares numbers by value across integer and floating types, so 1 here also
            // equals a printed 1.0.
            EXPECT_EQ(colour, nlohmann::json::array({1, 1, 1, 1}));
            EXPECT_FALSE(refused) << "an item unlocked for its price";
            EXPECT_FALSE(said_no) << sfx.dump();
        }
    }
}

// A mission finished in the middle of a level keeps the popup back until the level's end
// screen, and then opens it over that screen.
TEST_F(Scenario_Flow_Test, A_Mission_Finished_During_Play_Opens_Its_Popup_With_The_End_Screen)
{
    // Completes the mission by a direct call, since playing until one is finished would make the
    // moment uncertain. The 1.5 s that follow give a popup that wrongly opens during play time to
    // appear before the dump.
    auto lines = Run(R"({"seed": 3, "clock": 1767225600,
        "store": {"Save_Data_Version": 3, "Current_Level_Index": 2, "Christmas_Popup": 1},
        "steps": [
        {"until": "level_ready", "timeout": 15}, {"wait": 0.5},
        {"call": "Daily_Mission_Control.Missions.0.Mission_Completed"}, {"wait": 1.5},
        {"dump": ["active:UI/Old_Daily_Mission_Popup", "active:UI/Daily_Mission_Popup"]},
        {"call": "Player_Control.Level_Completed"},
        {"until": "active:UI/Level_Completed_Screen", "timeout": 5}, {"wait": 0.5},
        {"dump": ["active:UI/Old_Daily_Mission_Popup", "active:UI/Level_Completed_Screen"]}
    ]})");
    ASSERT_EQ(lines.size(), 3u);
    // Both popups are checked during play, so neither variant may slip through; only the old one
    // is expected at the end screen.
    EXPECT_EQ(lines[0]["values"]["active:UI/Old_Daily_Mission_Popup"], false) << "not over the play";
    EXPECT_EQ(lines[0]["values"]["active:UI/Daily_Mission_Popup"], false);
    EXPECT_EQ(lines[1]["values"]["active:UI/Old_Daily_Mission_Popup"], true);
    // The end screen has to stay active beneath the popup; the popup opens over it and does not
    // replace it.
    EXPECT_EQ(lines[1]["values"]["active:UI/Level_Completed_Screen"], true);
}

// One stomp that crushes several props pays them in one "+N" that reads the sum, never a row of
// labels on top of each other; a later stomp shows its own.
TEST_F(Scenario_Flow_Test, One_Stomps_Payouts_Add_Up_In_One_Plus_Label)
{
    // The three payouts are called with no wait between them, so they count as one stomp. The
    // pause of about 1.1 s before the fourth separates it, and its label must then start from its
    // own amount.
    auto lines = Run(
        R"({"seed": 3, "clock": 1767225600, "store": {"Save_Data_Version": 3, "Current_Level_Index": 2, "Christmas_Popup": 1},
 "steps": [
  {"until": "level_ready", "timeout": 15}, {"wait": 0.5},
  {"call": "UI/Game_Screen/Coin_Popups.Coin_Popups.Show_Crush_Coins", "args": [[0, 0.3, 2.0], 3]},
  {"call": "UI/Game_Screen/Coin_Popups.Coin_Popups.Show_Crush_Coins", "args": [[0.1, 0.3, 2.2], 5]},
  {"call": "UI/Game_Screen/Coin_Popups.Coin_Popups.Show_Crush_Coins", "args": [[-0.1, 0.3, 2.1], 1]},
  {"wait": 0.1},
  {"dump": ["UI/Game_Screen/Coin_Popups.Coin_Popups.Live_Texts", "UI/Game_Screen/Coin_Popups.Coin_Popups.Last_Text.Content"]},
  {"wait": 1.0},
  {"call": "UI/Game_Screen/Coin_Popups.Coin_Popups.Show_Crush_Coins", "args": [[0, 0.3, 2.0], 2]},
  {"wait": 0.1},
  {"dump": ["UI/Game_Screen/Coin_Popups.Coin_Popups.Live_Texts", "UI/Game_Screen/Coin_Popups.Coin_Popups.Last_Text.Content"]}
 ]})");
    ASSERT_EQ(lines.size(), 3u);
    const std::string popups = "UI/Game_Screen/Coin_Popups.Coin_Popups.";
    // One live label for three payouts: a label per payout would leave three here, even if the
    // last of them showed the right sum.
    EXPECT_EQ(lines[0]["values"][popups + "Live_Texts"], 1);
    EXPECT_EQ(lines[0]["values"][popups + "Last_Text.Content"], "+9") << "3 + 5 + 1";
    // A sum carried over from the first stomp would read "+11" here.
    EXPECT_EQ(lines[1]["values"][popups + "Last_Text.Content"], "+2");
}

// The first slot machine a player meets comes with a word on how it is played; the next one
// does not.
TEST_F(Scenario_Flow_Test, The_First_Slot_Machine_Is_Explained_Once)
{
    // The counter is set in both sessions so that both levels come with a machine. What tells the
    // second session that the explanation has been given must therefore survive the restart.
    auto lines = Run(R"({"seed": 3, "clock": 1767225600,
        "store": {"Save_Data_Version": 3, "Current_Level_Index": 3, "Christmas_Popup": 1},
        "remote": {"values": {"slot_machine": "1"}, "at": 0.1},
        "steps": [
        {"set": "Game_Control.SlotMachineLDStepsCounter", "value": 2},
        {"until": "level_ready", "timeout": 15}, {"wait": 0.5},
        {"dump": ["active:UI/PopUp_Slot_Machine", "active:Level_Control/Slot_Machine/Machine"]},
        {"click": "UI/PopUp_Slot_Machine/Card/GotIt_Button"},
        {"restart": true},
        {"set": "Game_Control.SlotMachineLDStepsCounter", "value": 2},
        {"until": "level_ready", "timeout": 15}, {"wait": 0.5},
        {"dump": ["active:UI/PopUp_Slot_Machine", "active:Level_Control/Slot_Machine/Machine"]}
    ]})");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["values"]["active:Level_Control/Slot_Machine/Machine"], true);
    EXPECT_EQ(lines[0]["values"]["active:UI/PopUp_Slot_Machine"], true);
    // The machine must be there the second time as well; otherwise the missing popup would prove
    // nothing.
    EXPECT_EQ(lines[1]["values"]["active:Level_Control/Slot_Machine/Machine"], true);
    EXPECT_EQ(lines[1]["values"]["active:UI/PopUp_Slot_Machine"], false) << "explained once";
}
