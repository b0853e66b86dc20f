#include "Service_Test_Fixture.h"

#include "platform/external/Stand_In_Analytics_Service.h"
#include "platform/external/Stand_In_Attribution_Service.h"
#include "platform/util/Clock.h"
#include "platform/util/Log_Capture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using Status = Analytics_Service::e_Progression_Status;
using nlohmann::json;

// Shared base for the tests of both services. It extends the service fixture with a fixed clock
// and a reader for the event files.
class Event_File_Test : public Service_Test_Fixture
{
protected:
    void SetUp() override
    {
        Service_Test_Fixture::SetUp();
        // This second count is 2026-01-01T00:00:00Z, the text expected in the "time" field next to
        // the number in "utc".
        Clock::Set_Fixed(1767225600);
    }
    void TearDown() override
    {
        // The clock is set through static calls, so a fixed time left in place would carry over
        // into later tests.
        Clock::Use_Real();
        Service_Test_Fixture::TearDown();
    }

    // Every line of the file, each of which must be one JSON document.
    static std::vector<json> Read_Lines(const std::string& path)
    {
        std::vector<json> lines;
        // A file that does not exist gives no lines and no error, so an empty result can also mean
        // that nothing was ever written.
        std::ifstream file(path);
        std::string line;
        while (std::getline(file, line))
        {
            // With exceptions turned off, a bad line yields a discarded value. The check reports
            // its text and reading goes on, so the line still counts towards the size.
            json parsed = json::parse(line, nullptr, false);
            EXPECT_FALSE(parsed.is_discarded()) << line;
            lines.push_back(parsed);
        }
        return lines;
    }
};

using Stand_In_Analytics_Service_Test = Event_File_Test;
using Stand_In_Attribution_Service_Test = Event_File_Test;
} // namespace

TEST_F(Stand_In_Analytics_Service_Test, Every_Event_Is_Appended_As_One_Json_Line_And_Kept_For_The_Runner)
{
    std::string path = (Make_Temp_Dir() / "save" / "analytics.jsonl").string();
    Stand_In_Analytics_Service analytics(path);
    analytics.Initialize();
    // The event name is joined from status, level and section with colons, giving
    // "Fail:Level007:Red_Car_3", while the parts are also stored as separate fields.
    analytics.Add_Progression_Event(Status::Fail, "Level007", "Red_Car_3", -1);
    analytics.Add_Design_Event("Crush_Object:Car");
    // Widening 0.1f to double gives about 0.100000001, which would not equal the 0.1 expected
    // below. The value therefore has to be written in its short decimal form.
    analytics.Add_Design_Event("Coins", 0.1f);
    analytics.Set_Custom_Dimension_01("t11_level_list_02");
    Ad_Impression impression{Ad_Impression::e_Ad_Format::Rewarded, "unit_1", "Revive", 0.02, "Net"};
    analytics.Add_Ad_Impression(impression);

    const std::vector<json> expected = {
        {{"service", "analytics"},
         {"kind", "progression"},
         {"name", "Fail:Level007:Red_Car_3"},
         {"status", "Fail"},
         {"level", "Level007"},
         {"section", "Red_Car_3"},
         {"score", -1}},
        {{"service", "analytics"}, {"kind", "design"}, {"name", "Crush_Object:Car"}},
        {{"service", "analytics"}, {"kind", "design"}, {"name", "Coins"}, {"value", 0.1}},
        {{"service", "analytics"}, {"kind", "custom_dimension"}, {"slot", 1}, {"value", "t11_level_list_02"}},
        {{"service", "analytics"},
         {"kind", "ad_impression"},
         {"format", "Rewarded"},
         {"ad_unit", "unit_1"},
         {"placement", "Revive"},
         {"revenue", 0.02},
         {"network", "Net"}},
    };
    std::vector<json> in_file = Read_Lines(path);
    ASSERT_EQ(in_file.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        // The file lines carry two time fields that the events kept in memory lack, so they are
        // added to a copy here and the plain version is compared further down.
        json with_time = expected[i];
        with_time["utc"] = 1767225600;
        with_time["time"] = "2026-01-01T00:00:00Z";
        EXPECT_EQ(in_file[i], with_time) << i;
    }

    std::vector<Analytics_Event> taken = analytics.Take_Events();
    ASSERT_EQ(taken.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(json::parse(taken[i].To_Json_Text()), expected[i]) << i;
    EXPECT_TRUE(analytics.Take_Events().empty());
    EXPECT_EQ(analytics.Custom_Dimension_01(), "t11_level_list_02");
}

TEST_F(Stand_In_Analytics_Service_Test, A_Later_Run_Appends_To_The_Same_File)
{
    std::string path = (Make_Temp_Dir() / "analytics.jsonl").string();
    // Each temporary service is destroyed at the end of its statement, like a run that has ended.
    // The second must append to the existing file and not truncate it.
    Stand_In_Analytics_Service(path).Add_Design_Event("first run");
    Stand_In_Analytics_Service(path).Add_Design_Event("second run");
    std::vector<json> lines = Read_Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first run");
    EXPECT_EQ(lines[1]["name"], "second run");
}

TEST_F(Stand_In_Analytics_Service_Test, A_Folder_Removed_While_Running_Is_Made_Again_And_No_Line_Doubles)
{
    const std::filesystem::path folder = Make_Temp_Dir() / "events";
    const std::string path = (folder / "analytics.jsonl").string();
    Log_Capture capture;
    Stand_In_Analytics_Service analytics(path);
    analytics.Add_Design_Event("first");
    // "first" is lost together with the folder. On POSIX systems a handle to a deleted file still
    // accepts writes without an error, so the service must notice that the path is gone for
    // "second" to reach a new file.
    std::filesystem::remove_all(folder);
    analytics.Add_Design_Event("second");
    analytics.Add_Design_Event("third");
    std::vector<json> lines = Read_Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "second");
    EXPECT_EQ(lines[1]["name"], "third");
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(Stand_In_Analytics_Service_Test, Texts_That_Would_Break_A_Line_Stay_On_One)
{
    std::string path = (Make_Temp_Dir() / "analytics.jsonl").string();
    Stand_In_Analytics_Service analytics(path);
    analytics.Add_Design_Event("two\nlines \"quoted\"");
    // These bytes are not valid UTF-8, on which the JSON library's default dump throws. The event
    // must still produce a parseable line; what its name becomes is left unchecked.
    analytics.Add_Design_Event(std::string("bad utf8 \xff\xfe"));
    std::vector<json> lines = Read_Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "two\nlines \"quoted\"");
}

TEST_F(Stand_In_Analytics_Service_Test, An_Unwritable_File_Logs_One_Error_And_Events_Stay_In_Memory)
{
    // A regular file where the folder should be.
    std::string blocker = (Make_Temp_Dir() / "not_a_folder").string();
    // The temporary stream closes at once, leaving a regular file. No folder can be created under
    // that path, so every write to the log below it fails.
    std::ofstream(blocker) << "x";
    std::string path = blocker + "/analytics.jsonl";
    Log_Capture capture;
    Stand_In_Analytics_Service analytics(path);
    analytics.Add_Design_Event("one");
    analytics.Add_Design_Event("two");
    auto lines = capture.Lines();
    // Two events fail to reach the file but the error is logged once, so a lasting fault does not
    // flood the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "ERROR");
    EXPECT_NE(lines[0].text.find(path), std::string::npos) << lines[0].text;
    EXPECT_EQ(analytics.Take_Events().size(), 2u);
}

TEST_F(Stand_In_Attribution_Service_Test, Tracked_Tokens_Are_Appended_As_Json_Lines)
{
    std::string path = (Make_Temp_Dir() / "attribution.jsonl").string();
    Stand_In_Attribution_Service attribution(path);
    attribution.Track_Event("abc123");
    attribution.Track_Event("zz9x0q");
    std::vector<json> lines = Read_Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (json{{"service", "attribution"},
                              {"token", "abc123"},
                              {"utc", 1767225600},
                              {"time", "2026-01-01T00:00:00Z"}}));
    EXPECT_EQ(lines[1]["token"], "zz9x0q");
    std::vector<Attribution_Event> taken = attribution.Take_Events();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(json::parse(taken[0].To_Json_Text()), (json{{"service", "attribution"}, {"token", "abc123"}}));
}

TEST_F(Stand_In_Attribution_Service_Test, Malformed_Tokens_Are_Not_Sent)
{
    std::string path = (Make_Temp_Dir() / "attribution.jsonl").string();
    Stand_In_Attribution_Service attribution(path);
    // Accepted tokens elsewhere in these tests have six lower-case letters or digits. The list
    // breaks that by length (0, 5 and 7), by upper case and by other characters; "abc12\n" does
    // have six characters, so a length check alone would let it through.
    for (const char* token : {"", "abc12", "abc1234", "ABC123", "abc 12", "abc-12", "abc12\n"})
    {
        // A new capture for each token makes the expected single warning belong to that token.
        Log_Capture capture;
        attribution.Track_Event(token);
        auto lines = capture.Lines();
        ASSERT_EQ(lines.size(), 1u) << token;
        EXPECT_EQ(lines[0].level, "WARNING");
        // The token ending in a newline must not put a raw line break into the warning, which
        // would split the log entry.
        EXPECT_EQ(lines[0].text.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(attribution.Events().empty());
    EXPECT_TRUE(Read_Lines(path).empty());
}
