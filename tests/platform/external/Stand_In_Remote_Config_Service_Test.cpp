/*
 * Checks a config service that takes its values from a JSON file, a web address or a direct
 * hand-over and shows them only after a later pump. The usual path is Set_Source, then Fetch, then
 * pumping the frame loop, after which Is_Initialised, Get_String and the listener's record are
 * compared with what was sent. Failures are read from a Log_Capture and leave the service
 * uninitialised. Tests that loop over cases build a new service for each one, so no case inherits
 * state from the one before.
 */
#include "Service_Test_Fixture.h"
#include "support/Loopback_Http_Server.h"

#include "platform/external/Stand_In_Remote_Config_Service.h"
#include "platform/util/Log_Capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
class Stand_In_Remote_Config_Service_Test : public Service_Test_Fixture
{
protected:
    Stand_In_Remote_Config_Service Remote;
    // One entry per listener call, in order: {true, true} stands for two successful deliveries and
    // an empty list for none.
    std::vector<bool> Notifications;

    void SetUp() override
    {
        Service_Test_Fixture::SetUp();
        // HTTP clients differ in which spelling they read, so both are set. Otherwise a proxy from
        // the environment could take the requests meant for the loopback server. The final 1
        // overwrites a value that is already there.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("NO_PROXY", "127.0.0.1", 1);
        Remote.Add_Initialised_Listener([this](bool success) { Notifications.push_back(success); });
    }

    // Returns the full path, since the error tests look for exactly that text in the log.
    std::string Write_File(const std::string& name, const std::string& text)
    {
        std::string path = (Make_Temp_Dir() / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller can fetch the file.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Keeps the order of the log and drops other levels, so tests that count errors are not
    // disturbed by warnings.
    static std::vector<Log_Capture::Line> Errors(const Log_Capture& capture)
    {
        std::vector<Log_Capture::Line> errors;
        for (const auto& line : capture.Lines())
        {
            if (line.level == "ERROR")
                errors.push_back(line);
        }
        return errors;
    }
};
} // namespace

TEST_F(Stand_In_Remote_Config_Service_Test, Values_From_A_File_Arrive_Later_And_Once)
{
    Remote.Set_Source(
        Write_File("remote.json", R"({"slot_machine": 1, "t11_level_list": "2", "ratio": 0.5})"));
    Remote.Fetch();
    EXPECT_FALSE(Remote.Is_Initialised());
    EXPECT_EQ(Remote.Get_String("slot_machine", "0"), "0") << "defaults until the values arrive";
    EXPECT_TRUE(Notifications.empty());

    // Pumping exactly the default delay has to be enough; one frame more would fail the checks
    // below.
    Pump(Stand_In_Remote_Config_Service::Default_Fetch_Delay_Frames);
    EXPECT_TRUE(Remote.Is_Initialised());
    EXPECT_EQ(Notifications, (std::vector<bool>{true}));
    // Numbers come back as text: 1 reads as "1" and 0.5 as "0.5", while "2" was text already.
    EXPECT_EQ(Remote.Get_String("slot_machine", "0"), "1");
    EXPECT_EQ(Remote.Get_String("t11_level_list"), "2");
    EXPECT_EQ(Remote.Get_String("ratio"), "0.5");
    EXPECT_EQ(Remote.Get_String("bonus_levels", "0"), "0") << "a key the document lacks keeps its default";

    // A fetch after a success does not notify again, even after 20 more frames.
    Remote.Fetch();
    Pump(20);
    EXPECT_EQ(Notifications.size(), 1u);
}

TEST_F(Stand_In_Remote_Config_Service_Test, A_Bad_Source_Logs_One_Error_Naming_It_And_Stays_Uninitialised)
{
    struct Case
    {
        std::string Name;
        std::string Text; // empty: the file is not written
        // Only a part of the message is compared, so its remaining wording is free to change.
        std::string Error_Part;
    };
    // list.json and number.json hold valid JSON and cover a separate rule: the top level has to be
    // an object, and the error says what was found instead.
    for (const Case& c :
         {Case{"broken.json", R"({"slot_machine": )", "not valid JSON"},
          Case{"list.json", R"(["slot_machine", 1])", "an array"}, Case{"number.json", "7", "a single value"},
          Case{"empty.json", "", "not valid JSON"}, Case{"absent.json", "-", "no such file"},
          // A number no double can hold must not bring the game down.
          Case{"huge.json", R"({"slot_machine": 7e767})", "number overflow"}})
    {
        Stand_In_Remote_Config_Service remote;
        int notified = 0;
        remote.Add_Initialised_Listener([&](bool) { ++notified; });
        // A Text of "-" marks a file that is never written, so only its path is built. An empty
        // Text still writes an empty file, which is why empty.json expects a JSON error and not
        // "no such file".
        std::string path = c.Text == "-" ? (Make_Temp_Dir() / c.Name).string() : Write_File(c.Name, c.Text);
        remote.Set_Source(path);
        Log_Capture capture;
        remote.Fetch();
        Pump(10);
        auto errors = Errors(capture);
        // An assertion and not an expectation, because the lines below read errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.Name;
        EXPECT_NE(errors[0].text.find(path), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find(c.Error_Part), std::string::npos) << errors[0].text;
        EXPECT_FALSE(remote.Is_Initialised()) << c.Name;
        EXPECT_EQ(remote.Get_String("slot_machine", "0"), "0");
        // A failed load does not call the listener at all, not even with false.
        EXPECT_EQ(notified, 0) << c.Name;
    }
}

TEST_F(Stand_In_Remote_Config_Service_Test, A_Fetch_After_A_Failure_Tries_Again)
{
    std::string path = Write_File("remote.json", "{oops");
    Remote.Set_Source(path);
    Log_Capture capture;
    Remote.Fetch();
    Pump(10);
    EXPECT_FALSE(Remote.Is_Initialised());
    // The source is not set again, so the retry relies on Make_Temp_Dir giving the same directory,
    // where the new text replaces the broken one.
    Write_File("remote.json", R"({"bonus_levels": "1"})");
    Remote.Fetch();
    Pump(10);
    EXPECT_TRUE(Remote.Is_Initialised());
    EXPECT_EQ(Remote.Get_String("bonus_levels"), "1");
}

TEST_F(Stand_In_Remote_Config_Service_Test, Values_That_Are_Not_Texts_Or_Numbers_Are_Skipped_With_A_Warning)
{
    Remote.Set_Source(
        Write_File("remote.json", R"({"a": true, "b": null, "c": [1], "d": {"x": 1}, "slot_machine": "1"})"));
    Log_Capture capture;
    Remote.Fetch();
    Pump(10);
    EXPECT_TRUE(Remote.Is_Initialised());
    // Compares the whole map: a skipped key leaves no entry behind, not even one with an empty
    // text.
    EXPECT_EQ(Remote.Get_Values(), (Stand_In_Remote_Config_Service::Values{{"slot_machine", "1"}}));
    std::vector<std::string> warnings;
    for (const auto& line : capture.Lines())
    {
        EXPECT_EQ(line.level, "WARNING") << line.text;
        warnings.push_back(line.text);
    }
    // One warning each for a, b, c and d; slot_machine causes none.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("\"a\""), std::string::npos) << warnings[0];
}

TEST_F(Stand_In_Remote_Config_Service_Test, Values_From_A_Web_Address_Arrive_Through_The_Frame_Loop)
{
    Loopback_Http_Server server;
    server.Set_Route("/config", 200, R"({"new_daily_mission_popup": 1})");
    Remote.Set_Source(server.Url("/config"));
    Remote.Fetch();
    EXPECT_TRUE(Remote.Is_Fetching());
    // How many frames a transfer takes is not known, so this waits for a condition where the file
    // tests pump a fixed count.
    ASSERT_TRUE(Pump_Until([&] { return Remote.Is_Initialised(); }));
    EXPECT_EQ(Remote.Get_String("new_daily_mission_popup"), "1");
    EXPECT_EQ(Notifications, (std::vector<bool>{true}));
}

TEST_F(Stand_In_Remote_Config_Service_Test, A_Failing_Web_Address_Is_Named_In_The_Error)
{
    Loopback_Http_Server server;
    server.Set_Route("/bad_json", 200, "<html>not json</html>");
    // Three ways to fail: a path without a route, a 200 answer whose body is not JSON, and a
    // scheme that is not http.
    for (std::string url :
         {server.Url("/missing"), server.Url("/bad_json"), std::string("ftp://127.0.0.1/x")})
    {
        Stand_In_Remote_Config_Service remote;
        remote.Set_Source(url);
        Log_Capture capture;
        remote.Fetch();
        // Waits for the fetch to end, because Is_Initialised stays false in these cases.
        ASSERT_TRUE(Pump_Until([&] { return !remote.Is_Fetching(); })) << url;
        auto errors = Errors(capture);
        ASSERT_EQ(errors.size(), 1u) << url;
        EXPECT_NE(errors[0].text.find(url), std::string::npos) << errors[0].text;
        EXPECT_FALSE(remote.Is_Initialised());
    }
}

TEST_F(Stand_In_Remote_Config_Service_Test, Delivered_Values_Arrive_At_The_Next_Pump_And_Replace_Earlier_Ones)
{
    Remote.Deliver_Values({{"slot_machine", "1"}, {"bonus_levels", "1"}});
    EXPECT_FALSE(Remote.Is_Initialised());
    Main_Thread_Queue::Pump();
    EXPECT_TRUE(Remote.Is_Initialised());
    EXPECT_EQ(Remote.Get_String("slot_machine"), "1");

    Remote.Deliver_Values({{"slot_machine", "0"}});
    Main_Thread_Queue::Pump();
    EXPECT_EQ(Remote.Get_String("slot_machine"), "0");
    // A delivery replaces the whole set and does not merge: bonus_levels came only with the first
    // one, so the default is returned.
    EXPECT_EQ(Remote.Get_String("bonus_levels", "none"), "none");
    EXPECT_EQ(Notifications, (std::vector<bool>{true, true}));
}

TEST_F(Stand_In_Remote_Config_Service_Test, Without_A_Source_Nothing_Ever_Arrives)
{
    Log_Capture capture;
    Remote.Fetch();
    Pump(100);
    EXPECT_FALSE(Remote.Is_Initialised());
    EXPECT_TRUE(Notifications.empty());
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(Stand_In_Remote_Config_Service_Test, A_Service_Replaced_Before_Its_Values_Arrive_Is_Not_Touched)
{
    std::string path = Write_File("remote.json", R"({"slot_machine": 1})");
    // Declared outside the block so that it outlives the service whose listener refers to it.
    int notified = 0;
    {
        Stand_In_Remote_Config_Service remote;
        remote.Add_Initialised_Listener([&](bool) { ++notified; });
        remote.Set_Source(path);
        remote.Fetch();
        // A fetch and a delivery are now both pending when the block destroys the service. The
        // pumps that follow must not run either against the dead object.
        remote.Deliver_Values({{"a", "b"}});
    }
    Pump(10);
    EXPECT_EQ(notified, 0);
}
