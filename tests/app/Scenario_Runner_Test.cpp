/*
 * Drives Scenario_Runner with JSON scripts held in strings and checks either the error it reports
 * or the lines it prints. The fixture gives a test its own save directory, and its Run helper
 * builds a fresh runner on that directory, so a second Run in the same test starts from whatever
 * the first one left on disk. Lines turns the printed text into one JSON value per line: in a
 * script that runs to its end, one line per dump and a closing "done" line. A derived fixture
 * swaps the shipped content for a copy with two unusable levels added.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Scenario_Runner.h"

namespace fs = std::filesystem;

namespace
{
// Shared fixture. The directory is cleared before and after a test but not between two calls of
// Run, so a test that needs an empty store for its second run has to clear save_dir itself.
class Scenario_Runner_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the path, which keeps tests with different names from reading
        // each other's saves.
        save_dir = fs::temp_directory_path() /
                   ("stomp_scenario_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                    "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that died before TearDown may have left under the same name. A
        // directory that does not exist is no error for remove_all.
        fs::remove_all(save_dir);
    }
    void TearDown() override { fs::remove_all(save_dir); }

    // Runs a script; returns true when it ran to its end.
    bool Run(const std::string& script, std::string& output, std::string& error,
             const std::string& content_dir = STOMP_CONTENT_DIR)
    {
        Game_Options options;
        options.content_dir = content_dir;
        options.save_dir = save_dir.string();
        std::ostringstream out;
        // The first argument is the name that error messages begin with, which is why the expected
        // errors start with "script.json".
        Scenario_Runner runner("script.json", options, out);
        // A script that fails to load is not run, and both stages write to the same error string,
        // so a caller of this helper cannot tell from the result which of the two failed.
        bool ok = runner.Load(script, error) && runner.Run(error);
        // Copied on failure as well: A_Call_With_Dump_Prints_What_The_Operation_Returned reads the
        // lines printed before its last step fails.
        output = out.str();
        return ok;
    }

    // Empty output gives an empty vector. A line that is not valid JSON, a blank one included,
    // makes parse throw, which fails the calling test.
    static std::vector<nlohmann::json> Lines(const std::string& output)
    {
        std::vector<nlohmann::json> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // Set in SetUp and handed to the runner by each Run. The derived fixture also builds the path
    // of its content copy from it.
    fs::path save_dir;
};

// Each script here must fail, with a message that starts with the script's name and, for a fault
// inside a step, that step's number counted from 1. In the row with "wait" and then "jump", the
// fault is in the second entry, so the message says step 2.
TEST_F(Scenario_Runner_Test, Bad_Scripts_Name_The_File_And_The_Step)
{
    struct Case
    {
        const char* script;
        // The start of the expected message, not the whole of it, so a row may stop before wording
        // it does not care about.
        const char* error;
    };
    // The rows mix faults in the script's form, such as an unknown member, with faults that depend
    // on the running game, such as a missing object or a timeout. The seed 1e767225600 counts as
    // malformed JSON because the number is too large for a double, so the parser itself rejects
    // it.
    const Case cases[] = {
        {"{", "script.json: malformed JSON"},
        {R"({"steps": 3})", "script.json: steps: expected an array"},
        {R"({"stepz": []})", "script.json: unknown member \"stepz\""},
        {R"({"ads": {"rewarded": "maybe"}, "steps": []})", "script.json: ads.rewarded"},
        {R"({"steps": [{"wait": 0.1}, {"jump": true}]})", "script.json: step 2: unknown step"},
        {R"({"steps": [{"until": "lunch"}]})", "script.json: step 1: unknown event \"lunch\""},
        {R"({"steps": [{"until": "level_completed", "timeout": 0.5}]})",
         "script.json: step 1: timeout after 0.5 s waiting for level_completed"},
        {R"({"steps": [{"dump": ["Nobody.Field"]}]})",
         "script.json: step 1: no registry entry or object \"Nobody\""},
        {R"({"steps": [{"dump": ["Game_Control.No_Such_Field"]}]})",
         "script.json: step 1: Game_Control.No_Such_Field"},
        {R"({"steps": [{"call": "Game_Control.No_Such_Method"}]})",
         "script.json: step 1: Game_Control has no callable"},
        {R"({"steps": [{"click": "UI/Nothing/Here"}]})", "script.json: step 1: click: no object at"},
        {R"({"steps": [{"release": true}]})", "script.json: step 1: release: the pointer is not down"},
        {R"({"steps": [{"wait": 1, "timeout": 2}]})", "script.json: step 1: unknown member \"timeout\""},
        // Durations that would keep a run going for ever.
        {R"({"steps": [{"wait": 1e9}]})",
         "script.json: step 1: wait: 1e+09 s is longer than the 3600 s a step may run"},
        {R"({"steps": [{"hold": 1e9}]})", "script.json: step 1: hold: 1e+09 s is longer than the 3600 s"},
        {R"({"steps": [{"until": "step", "timeout": 1e9}]})",
         "script.json: step 1: timeout: 1e+09 s is longer"},
        {R"({"steps": [{"wait": -1}]})", "script.json: step 1: wait: expected seconds"},
        {R"({"seed": 1e767225600, "steps": []})", "script.json: malformed JSON"},
        // Moments no clock can hold.
        {R"({"clock": 1.7e54, "steps": []})", "script.json: clock: 1.7e+54 is not a moment between 1970"},
        {R"({"steps": [{"clock": -5}]})", "script.json: step 1: clock: -5 is not a moment"},
        {R"({"steps": [{"clock_advance": 1e300}]})",
         "script.json: step 1: clock_advance: 1e+300 seconds would take the clock past"},
        // Screens no interface lays out for, and points off the screen.
        {R"({"screen": [0, 960], "steps": []})", "script.json: screen: expected [W, H] in whole pixels"},
        {R"({"screen": [540.5, 960], "steps": []})", "script.json: screen: expected [W, H]"},
        {R"({"screen": [540, 96000], "steps": []})", "script.json: screen: expected [W, H]"},
        {R"({"screen": "540x960", "steps": []})", "script.json: screen: expected [W, H]"},
        {R"({"steps": [{"tap": [1.5, 0.5]}]})", "script.json: step 1: tap: expected [X, Y], fractions"},
        {R"({"steps": [{"tap": [0.5]}]})", "script.json: step 1: tap: expected [X, Y]"},
        {R"({"steps": [{"press": true}, {"tap": [0.5, 0.5]}]})",
         "script.json: step 2: tap: the pointer is already down"},
        {R"({"steps": [{"call": "Game_Control.Save_Game_Data", "dump": "yes"}]})",
         "script.json: step 1: call: \"dump\" is true or false"},
        {R"({"steps": [{"call": "Game_Control.Save_Game_Data", "args": [{"ref": "No/Object"}]}]})",
         "script.json: step 1: no object at \"No/Object\""},
        {R"({"steps": [{"dump": ["rect:UI/Nothing/Here"]}]})",
         "script.json: step 1: rect: no object at \"UI/Nothing/Here\""},
    };
    // 100000 opening brackets inside a step, far past the limit of 64 levels. The brackets are
    // balanced, so the nesting depth is what has to be refused, and refused with a message rather
    // than by running out of stack.
    const std::string deep =
        R"({"steps": [{"x": )" + std::string(100000, '[') + std::string(100000, ']') + "}]}";
    // Copied into a vector because the deep script is built at run time and joins the fixed rows.
    // Case keeps bare pointers, so the string deep has to outlive this vector.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({deep.c_str(), "script.json: nested deeper than 64 levels"});
    for (const Case& c : all)
    {
        // Cut to 80 characters, or a failure on the deep script would print 200000 brackets.
        SCOPED_TRACE(std::string(c.script).substr(0, 80));
        std::string out, error;
        EXPECT_FALSE(Run(c.script, out, error));
        // rfind with position 0 can match only at the very start, so this is a prefix test. The
        // full message is printed when it fails.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        // The message has to stay on one line, even where the parser's own text is part of it.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// Follows stored values and the clock through two dumps. The frame counts show a fixed step of 60
// frames a second: 1 s gives frame 60, and 1.5 s gives 90.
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
    // Two dumps and the closing line. A wait prints nothing.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["t"], 1.0);
    EXPECT_EQ(lines[0]["frame"], 60);
    EXPECT_EQ(lines[0]["values"]["store:Coins"], 500);
    EXPECT_EQ(lines[0]["values"]["store:Note"], "hi");
    // A key that is not in the store is dumped as null and does not fail the step.
    EXPECT_TRUE(lines[0]["values"]["store:Missing"].is_null());
    // The script's clock, 1767225600, plus the one second waited.
    EXPECT_EQ(lines[0]["values"]["time"]["utc"], 1767225601);
    EXPECT_EQ(lines[1]["values"]["time"]["real"], 1.5);
    // Compares the whole object, so a member added to the closing line would fail here too.
    EXPECT_EQ(lines[2], (nlohmann::json{{"done", true}, {"t", 1.5}, {"frames", 90}}));
}

TEST_F(Scenario_Runner_Test, Same_Script_Gives_The_Same_Output)
{
    // Seed and clock are both fixed. Without a clock member the run starts at the current time,
    // and two runs made at different seconds could then differ. The last step dumps the log, the
    // events and the store, so that a difference in them reaches the text comparison.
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
    // The second run must not find the first one's saves, or it would start from another state and
    // could print something else.
    fs::remove_all(save_dir);
    ASSERT_TRUE(Run(script, second, error)) << error;
    EXPECT_EQ(first, second);
}

TEST_F(Scenario_Runner_Test, Restart_And_Kill_Start_Again_On_The_Same_Store)
{
    // No "store" member is given, so a Save_Data_Version read after the restart was written by the
    // game during this run. A key that was not written would come back as null.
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
    // The dump after the restart, the dump after the kill and the closing line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["values"]["store:Save_Data_Version"], 3);
    EXPECT_EQ(lines[1]["values"]["store:Save_Data_Version"], 3);
    // The clock goes on across the restart.
    EXPECT_EQ(lines[0]["values"]["time"]["utc"], 1767225602);
    // The game time equals the run's own t, which is past 2 s by now, so a restart does not set it
    // back to zero.
    EXPECT_EQ(lines[0]["values"]["time"]["game"], lines[0]["t"]);
}
// With no clock in the script the start comes from the machine, so the test checks differences
// from the first dump and only brackets the start itself.
TEST_F(Scenario_Runner_Test, Without_A_Clock_Member_The_Clock_Starts_Now_And_Moves_With_The_Frames)
{
    const char* script = R"({"steps": [
            {"dump": ["time"]}, {"wait": 2.4}, {"dump": ["time"]}, {"wait": 10.5}, {"dump": ["time"]},
            {"restart": true}, {"wait": 1}, {"dump": ["time"]}]})";
    // Taken before and after the run: the start reported by the script must lie between the two,
    // whatever the second at which the test is run.
    const int64_t before = std::time(nullptr);
    std::string out, error;
    ASSERT_TRUE(Run(script, out, error)) << error;
    const int64_t after = std::time(nullptr);
    auto lines = Lines(out);
    ASSERT_EQ(lines.size(), 5u);
    const int64_t start = lines[0]["values"]["time"]["utc"];
    EXPECT_GE(start, before);
    EXPECT_LE(start, after);
    // Whole seconds with the fraction dropped. The waits add up to 2.4, 12.9 and 13.9 s, which
    // gives 2, 12 and 13. This holds only if the clock starts on a whole second: from a start at
    // .7, the first wait would already reach 3.
    EXPECT_EQ(lines[1]["values"]["time"]["utc"].get<int64_t>() - start, 2);
    EXPECT_EQ(lines[2]["values"]["time"]["utc"].get<int64_t>() - start, 12);
    EXPECT_EQ(lines[3]["values"]["time"]["utc"].get<int64_t>() - start, 13) << "a restart goes on from there";
}

// What a player sees: the settings popup over the game screen, a button pushed off the screen,
// a faded group, and level scenery beyond the camera's reach.
TEST_F(Scenario_Runner_Test, Active_Visible_And_Rect_Report_What_Is_On_Screen)
{
    // Dumps once as the game stands, changes four fields and dumps again. No wait stands between
    // the changes and the second dump, so the new positions, alpha and clip distance must show
    // without one. Putting both anchors at 1.5 moves the button half a screen width beyond the
    // right edge while leaving it active.
    const char* script = R"({"seed": 3, "clock": 1767225600, "steps": [
            {"until": "level_ready", "timeout": 10},
            {"dump": ["active:UI/Settings_Popup", "visible:UI/Settings_Popup", "visible:UI/Game_Screen/Settings_Button",
                      "rect:UI/Game_Screen/Settings_Button", "rect:UI/Loading_Screen/Content",
                      "active:UI/Loading_Screen/Content", "visible:UI/Loading_Screen/Content",
                      "visible:Ground/Road", "visible:Level_Control/Player", "rect:Ground/Road",
                      "active:No/Such/Object", "visible:No/Such/Object"]},
            {"set": "UI/Game_Screen/Settings_Button.Rect_Transform.Anchor_Min", "value": [1.5, 1]},
            {"set": "UI/Game_Screen/Settings_Button.Rect_Transform.Anchor_Max", "value": [1.5, 1]},
            {"set": "UI/Loading_Screen/Content.Canvas_Group.Alpha", "value": 0.5},
            {"set": "Camera_Control/Main_Camera.Camera.Far_Clip", "value": 1},
            {"dump": ["active:UI/Game_Screen/Settings_Button", "visible:UI/Game_Screen/Settings_Button",
                      "rect:UI/Game_Screen/Settings_Button", "visible:UI/Loading_Screen/Content",
                      "visible:Level_Control/Player"]}
        ]})";
    std::string out, error;
    ASSERT_TRUE(Run(script, out, error)) << error;
    auto lines = Lines(out);
    ASSERT_EQ(lines.size(), 3u);
    const auto& before = lines[0]["values"];
    EXPECT_EQ(before["active:UI/Settings_Popup"], false);
    EXPECT_EQ(before["visible:UI/Settings_Popup"], false) << "inactive: not drawn";
    EXPECT_EQ(before["visible:UI/Game_Screen/Settings_Button"], true);
    // The button sits at the top left: its rectangle is a small one near the origin, y down.
    const auto button = before["rect:UI/Game_Screen/Settings_Button"];
    // Stops here if the value is not [x, y, width, height], since the next lines index into it.
    // The numbers are fractions of the screen.
    ASSERT_EQ(button.size(), 4u) << button;
    EXPECT_GT(button[0].get<double>(), 0.0);
    EXPECT_LT(button[0].get<double>() + button[2].get<double>(), 0.5);
    EXPECT_GT(button[1].get<double>(), 0.0);
    EXPECT_LT(button[1].get<double>() + button[3].get<double>(), 0.5);
    // A rectangle that covers the full screen, from the top left corner with width and height 1.
    EXPECT_EQ(before["rect:UI/Loading_Screen/Content"], (nlohmann::json{0.0, 0.0, 1.0, 1.0}));
    EXPECT_EQ(before["active:UI/Loading_Screen/Content"], true);
    // Active and on the screen, yet not visible: the three queries answer different questions, and
    // a group's alpha counts for this one.
    EXPECT_EQ(before["visible:UI/Loading_Screen/Content"], false) << "its group has faded out";
    EXPECT_EQ(before["visible:Ground/Road"], true);
    EXPECT_EQ(before["visible:Level_Control/Player"], true);
    EXPECT_TRUE(before["rect:Ground/Road"].is_null()) << "a scene object has no rectangle";
    // For active and visible a path without an object is simply false. A rect query on a missing
    // object fails the step instead, as the table of bad scripts shows, and null is kept for an
    // object that exists but has no rectangle.
    EXPECT_EQ(before["active:No/Such/Object"], false);
    EXPECT_EQ(before["visible:No/Such/Object"], false);

    const auto& after = lines[1]["values"];
    EXPECT_EQ(after["active:UI/Game_Screen/Settings_Button"], true);
    EXPECT_EQ(after["visible:UI/Game_Screen/Settings_Button"], false) << "off the right edge";
    // The left edge is past 1.0, so no part of the button is within the screen's width. A
    // rectangle is still reported for it.
    EXPECT_GT(after["rect:UI/Game_Screen/Settings_Button"][0].get<double>(), 1.0);
    EXPECT_EQ(after["visible:UI/Loading_Screen/Content"], true) << "half faded is still drawn";
    EXPECT_EQ(after["visible:Level_Control/Player"], false) << "beyond the camera's far clip";
}

// Fingers on the screen at several sizes: the topmost element under the point that takes
// touches gets the tap; a popup's panel keeps it from the buttons below.
TEST_F(Scenario_Runner_Test, Tap_Reaches_The_Topmost_Element_Under_The_Point_At_Every_Screen_Size)
{
    // The order matters, as the taps below pick these by index: 0 settings, 1 shop, 2 music
    // switch, 3 close.
    const char* buttons[] = {"UI/Game_Screen/Settings_Button", "UI/Game_Screen/Shop_Button",
                             "UI/Settings_Popup/Card/Music_Row/Music_Switch",
                             "UI/Settings_Popup/Card/Close_Button"};
    // Two portrait sizes of the same shape and one landscape. Each size takes two runs: the first
    // opens the popup and measures the buttons, the second taps at the measured centres.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1280, 720}})
    {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const std::string screen = "\"screen\": [" + std::to_string(w) + ", " + std::to_string(h) + "]";
        // Where the buttons are, the popup open.
        std::string where = "{" + screen + R"(, "seed": 3, "clock": 1767225600, "steps": [
            {"until": "level_ready", "timeout": 10}, {"click": "UI/Game_Screen/Settings_Button"}, {"wait": 1},
            {"dump": [)";
        // Adds one rect query per button, with a comma before each but the first. The pointer
        // comparison works because b takes its values from this same array.
        for (const char* b : buttons)
            where += std::string(b == buttons[0] ? "" : ", ") + "\"rect:" + b + "\"";
        where += "]}]}";
        std::string out, error;
        ASSERT_TRUE(Run(where, out, error)) << error;
        // A copy, not a reference: the vector returned by Lines is gone at the end of this
        // statement, while centre reads the rectangles later.
        const auto rects = Lines(out)[0]["values"];
        // Gives the middle of a button as text ready to be put into a tap step. A rectangle [0.1,
        // 0.2, 0.2, 0.1] becomes "[0.2, 0.25]".
        auto centre = [&](const char* path)
        {
            const auto& r = rects[std::string("rect:") + path];
            std::ostringstream s;
            s << "[" << r[0].get<double>() + r[2].get<double>() / 2 << ", "
              << r[1].get<double>() + r[3].get<double>() / 2 << "]";
            return s.str();
        };
        // The same dump follows each tap. Both shop screens are listed because either may be the
        // one that opens, and shop_open accepts either.
        const std::string shown =
            R"({"dump": ["Input_Control.Pointer_Position", "active:UI/Settings_Popup", "UI_Control.Settings_Popup.Music_On",
                         "active:UI/Shop_Screen_v01", "active:UI/Shop_Screen_v02"]})";
        // Uses the first run's seed and clock, so that the measured positions still fit. The
        // opening tap counts y from the top while the pointer position counts it from the bottom:
        // [0.25, 0.75] on 540x960 is x = 135 and y = (1 - 0.75) * 960 = 240. The waits after the
        // settings, shop and close taps give the screens time to open or close before the dump.
        const std::string taps = "{" + screen + R"(, "seed": 3, "clock": 1767225600, "steps": [
            {"until": "level_ready", "timeout": 10},
            {"tap": [0.25, 0.75]}, )" +
                                 shown + R"(,
            {"tap": )" + centre(buttons[0]) +
                                 R"(}, {"wait": 1}, )" + shown + R"(,
            {"tap": )" + centre(buttons[1]) +
                                 R"(}, {"wait": 1}, )" + shown + R"(,
            {"tap": )" + centre(buttons[2]) +
                                 R"(}, )" + shown + R"(,
            {"tap": )" + centre(buttons[3]) +
                                 R"(}, {"wait": 1}, )" + shown + R"(,
            {"tap": )" + centre(buttons[1]) +
                                 R"(}, {"wait": 1}, )" + shown + R"(
        ]})";
        ASSERT_TRUE(Run(taps, out, error)) << error;
        // The next size uses the same directory. A music setting saved as off would be switched on
        // again by its tap, and the check for false would fail.
        fs::remove_all(save_dir);
        const auto lines = Lines(out);
        // One line for each of the six taps, in order, and the closing line.
        ASSERT_EQ(lines.size(), 7u);
        auto shop_open = [&](size_t i)
        {
            return lines[i]["values"]["active:UI/Shop_Screen_v01"] == true ||
                   lines[i]["values"]["active:UI/Shop_Screen_v02"] == true;
        };
        // Open ground: the touch surface, at the point in pixels (y up).
        EXPECT_EQ(lines[0]["values"]["Input_Control.Pointer_Position"], (nlohmann::json{w * 0.25, h * 0.25}));
        EXPECT_EQ(lines[1]["values"]["active:UI/Settings_Popup"], true) << "the settings button opened it";
        EXPECT_FALSE(shop_open(2)) << "the popup's panel lies over the shop button";
        // Still the position of the first tap: the popup's panel took this touch, so it did not
        // get through to the touch surface behind it either.
        EXPECT_EQ(lines[2]["values"]["Input_Control.Pointer_Position"],
                  lines[0]["values"]["Input_Control.Pointer_Position"]);
        // The switch starts out on, so one tap that reaches it turns it off.
        EXPECT_EQ(lines[3]["values"]["UI_Control.Settings_Popup.Music_On"], false)
            << "the switch on the card";
        EXPECT_EQ(lines[4]["values"]["active:UI/Settings_Popup"], false) << "closed";
        EXPECT_TRUE(shop_open(5)) << "nothing over the shop button now";
    }
}

// Queries the game's parts answer, each call printing what it returned as a dump prints a field.
TEST_F(Scenario_Runner_Test, A_Call_With_Dump_Prints_What_The_Operation_Returned)
{
    struct Case
    {
        const char* target;
        const char* args; // JSON array, or empty for none
        // Null stands both for an operation that gives nothing back, such as Show, and for a
        // lookup that found nothing.
        nlohmann::json returned;
    };
    // The rows run in this order within one game, so an earlier one can change a later result:
    // GetIsWearingShoes is false in the third row and true in the last because Wear comes between
    // them. The calls take no game time, so the time values hold for the whole table.
    const Case cases[] = {
        // Ten seconds into a period begun once the level was ready, 12.4 s into the run.
        {"Daily_Mission_Control.Get_Mission_Time_Left", "", 86400 - 10},
        {"Daily_Mission_Control.Get_Unix_Time", "", 1767225600 + 12},
        {"Level_Control/Player.Wearing_Control.GetIsWearingShoes", "", false},
        {"Shop_Control.Get_Shop_Item_With_Name", R"(["Hair_Brown_Bob"])",
         "Shop_Lists/Catalogue_A/Hair_Brown_Bob"},
        {"Shop_Control.Get_Shop_Item_With_Name", R"(["No_Such_Item"])", nullptr},
        {"Game_Control.Bonus_Levels_Control.Get_Bonus_Level_List_Index", R"(["Tokyo"])", 1},
        {"Game_Control.Bonus_Levels_Control.Get_Bonus_Level_List_Index", R"(["Atlantis"])", -1},
        {"Game_Control.Bonus_Levels_Control.Is_Bonus_Level_Info_Valid", "[0, 0]", true},
        {"Game_Control.Bonus_Levels_Control.Is_Bonus_Level_Info_Valid", "[0, 99]", false},
        {"Game_Control.GetCoinsText", "", "500"},
        {"Game_Control.Get_Current_Level_Scene_Name", "", "Level_01"},
        {"UI_Control.Home_Screen.Show", "[null]", nullptr},
        {"Level_Control/Player.Wearing_Control.Wear", R"(["Shoes_Black_Heels"])", nullptr},
        {"Level_Control/Player.Wearing_Control.GetIsWearingShoes", "", true},
    };
    // Three steps before the table: the level is ready at 2.4 s, the missions are reset there, and
    // the wait leads to 12.4 s. The step number expected below counts on these three.
    std::string steps =
        R"({"until": "level_ready", "timeout": 10}, {"call": "Daily_Mission_Control.Reset_Missions"},
                           {"wait": 10})";
    // Each row becomes one call step. The first character of args tells whether there are
    // arguments, as an empty text begins with its terminator.
    for (const Case& c : cases)
        steps += std::string(R"(, {"call": ")") + c.target + "\"" +
                 (*c.args ? std::string(", \"args\": ") + c.args : "") + R"(, "dump": true})";
    const std::string script =
        R"({"seed": 4, "clock": 1767225600, "store": {"Save_Data_Version": 3, "Coins": 500},
        "steps": [)" +
        steps + R"(,
            {"call": "Shop_Control.Get_Random_Not_Owned_Shop_Item", "dump": true},
            {"call": "Game_Control.Bonus_Levels_Control.Get_Left_Destinations_Count", "dump": true},
            {"dump": ["active:UI/Home_Screen"]},
            {"call": "UI_Control.Save_Game_Data", "dump": false}]})";
    std::string out, error;
    // The last step fails on purpose, which also shows that a false "dump" does not hide a call
    // that cannot be made.
    ASSERT_FALSE(Run(script, out, error)) << "UI_Control has no Save_Game_Data";
    // 3 opening steps, 14 rows and 4 closing steps make the failing call step 21.
    EXPECT_EQ(error.rfind("script.json: step " + std::to_string(3 + std::size(cases) + 4) +
                              ": UI_Control has no callable",
                          0),
              0u)
        << error;
    auto lines = Lines(out);
    // 14 rows, two more calls with dump and one dump step give 17 lines. The reset prints nothing
    // without "dump", and a run that fails has no "done" line.
    ASSERT_EQ(lines.size(), std::size(cases) + 3);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].target);
        EXPECT_EQ(lines[i]["returned"], cases[i].returned);
        EXPECT_EQ(lines[i]["t"], 12.4) << "printed at the moment of the call";
        EXPECT_EQ(lines[i].size(), 3u) << lines[i];
    }
    const auto& random_item = lines[std::size(cases)]["returned"];
    ASSERT_TRUE(random_item.is_string()) << random_item;
    // Checks the catalogue the item comes from and not which item it is, so the test does not hang
    // on the order of random draws.
    EXPECT_EQ(random_item.get<std::string>().rfind("Shop_Lists/Catalogue_A/", 0), 0u) << random_item;
    EXPECT_TRUE(lines[std::size(cases) + 1]["returned"].is_number_integer());
    EXPECT_EQ(lines[std::size(cases) + 2]["values"]["active:UI/Home_Screen"], true)
        << "the screen's Show ran";
}

// The game's content with two levels of its own beside the real ones: one that is not JSON,
// one whose scene has no level controller.
class Scenario_Broken_Level_Test : public Scenario_Runner_Test
{
protected:
    void SetUp() override
    {
        // The base has to go first, because content is built from save_dir, which it sets.
        Scenario_Runner_Test::SetUp();
        // A sibling of save_dir, not a directory inside it, so clearing the saves leaves the
        // content alone.
        content = save_dir.string() + "_content";
        fs::remove_all(content);
        // Works on a copy, so that the two extra levels do not end up in the real content
        // directory.
        fs::copy(STOMP_CONTENT_DIR, content, fs::copy_options::recursive);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a runner reads it. The text breaks off inside the array, which makes it
        // invalid JSON.
        std::ofstream(content / "scenes/Broken_Level.json") << "{\"objects\": [";
        std::ofstream(content / "scenes/Empty_Level.json") << "{\"objects\": []}";
    }
    void TearDown() override
    {
        fs::remove_all(content);
        Scenario_Runner_Test::TearDown();
    }

    // Plays the given list as the regular levels (set after the first frame, which cuts the
    // tutorial levels from the lists).
    bool Run_List(const std::string& levels, const std::string& more_steps, std::string& output,
                  std::string& error)
    {
        // Two steps of its own come first, so the first of more_steps is step 3 in error messages.
        // The wait of 0.05 s is three frames at 60 a second.
        const std::string script =
            R"({"steps": [{"wait": 0.05}, {"set": "Game_Control.Level_Lists.0.Levels", "value": )" + levels +
            "}, " + more_steps + "]}";
        return Run(script, output, error, content.string());
    }
    fs::path content;
};

// Both bad levels come before a good one. The game has to pass over them by itself, and the run
// still counts as a success.
TEST_F(Scenario_Broken_Level_Test, A_Level_That_Cannot_Load_Or_Link_Is_Skipped_With_An_Error_And_A_Notice)
{
    std::string out, error;
    ASSERT_TRUE(Run_List(R"(["Broken_Level", "Empty_Level", "Level_01"])",
                         R"({"until": "level_ready", "timeout": 10},
                            {"dump": ["Game_Control.Current_Scene_Name", "Game_Control.Current_Level_Index", "log",
                                      "UI_Control.Message_Popup_Control.State"]})",
                         out, error))
        << error;
    const auto lines = Lines(out);
    ASSERT_EQ(lines.size(), 2u);
    const auto& v = lines[0]["values"];
    EXPECT_EQ(v["Game_Control.Current_Scene_Name"], "Level_01");
    // Counted from 0 in the list given above: both bad entries were stepped over, not removed from
    // it.
    EXPECT_EQ(v["Game_Control.Current_Level_Index"], 2);
    EXPECT_EQ(v["UI_Control.Message_Popup_Control.State"], 1) << "the notice shows";
    // Keeps the errors and drops the rest of the log, so other messages may come and go without
    // breaking the count.
    std::vector<std::string> errors;
    for (auto& l : v["log"])
        if (l.get<std::string>().rfind("ERROR: ", 0) == 0)
            errors.push_back(l.get<std::string>());
    // Two for each skipped level, first the cause and then the skip. Stops here on another count,
    // since the lines below index up to 3.
    ASSERT_EQ(errors.size(), 4u) << v["log"].dump(1);
    EXPECT_NE(errors[0].find("scenes/Broken_Level.json: /: malformed JSON"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1],
              "ERROR: Game_Control: level 'Broken_Level' cannot be loaded; skipping to the next level");
    EXPECT_EQ(errors[2], "ERROR: Cannot link to level scene !!!");
    EXPECT_EQ(errors[3],
              "ERROR: Game_Control: level 'Empty_Level' cannot be loaded; skipping to the next level");
}

// The list holds nothing else to move on to, so level_ready cannot come. The run must fail with
// the reason, not with the timeout that would follow from it.
TEST_F(Scenario_Broken_Level_Test, When_No_Level_Can_Load_The_Runner_Reports_The_Content_Error)
{
    std::string out, error;
    EXPECT_FALSE(Run_List(R"(["Broken_Level"])", R"({"until": "level_ready", "timeout": 30})", out, error));
    // Step 3 is the until step, after the two that Run_List puts first. The path is built with the
    // same join as in SetUp, so it is spelled with the platform's own separators.
    EXPECT_EQ(error.rfind("script.json: step 3: " + (content / "scenes/Broken_Level.json").string() +
                              ": /: malformed JSON at line 1",
                          0),
              0u)
        << error;
    EXPECT_EQ(error.find("timeout"), std::string::npos) << error;
}
} // namespace
