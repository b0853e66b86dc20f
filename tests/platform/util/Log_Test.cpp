/*
 * Checks that log lines reach the live captures and, unless logging is quiet, the terminal. The
 * tests run quiet and read captures, and they redirect stderr where the terminal's text itself is
 * under test. One test logs from a second thread while captures are created and destroyed.
 */
#include "platform/util/Log.h"
#include "platform/util/Log_Capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using Line = Log_Capture::Line;

class Log_Test : public ::testing::Test
{
protected:
    // The quiet flag is global, so TearDown switches it back off for other tests.
    void SetUp() override { Log::Set_Quiet(true); }
    void TearDown() override { Log::Set_Quiet(false); }
};
} // namespace

TEST_F(Log_Test, Capture_Records_Levels_And_Verbatim_Text)
{
    Log::Info("before any capture");
    Log_Capture capture;
    Log::Info("Game Data Saved!");
    // The braces must come out as they went in: a message is text, never a format string.
    Log::Warning("Shop_Data: member Shop_Items[0]: {not} a {} format");
    Log::Error("disk full");

    std::vector<Line> expected = {{"INFO", "Game Data Saved!"},
                                  {"WARNING", "Shop_Data: member Shop_Items[0]: {not} a {} format"},
                                  {"ERROR", "disk full"}};
    EXPECT_EQ(capture.Lines(), expected);
    // Lines leaves the record in place, while Take_Lines hands it over and empties it. The capture
    // goes on recording afterwards.
    EXPECT_EQ(capture.Take_Lines(), expected);
    EXPECT_TRUE(capture.Lines().empty());

    Log::Info("next");
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"next"});
}

// A quiet terminal (bot, scenario and validator runs) still hears of a save that failed.
TEST_F(Log_Test, An_Alert_Reaches_The_Terminal_Even_When_It_Is_Quiet)
{
    Log_Capture capture;
    ::testing::internal::CaptureStderr();
    // Reaches the capture but not the quiet terminal. The alert reaches both, and is recorded at
    // the same level as an error.
    Log::Error("quiet error");
    Log::Alert("Game data could not be saved; the previous save is kept");
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal, "[error] Game data could not be saved; the previous save is kept\n");
    std::vector<Line> expected = {{"ERROR", "quiet error"},
                                  {"ERROR", "Game data could not be saved; the previous save is kept"}};
    EXPECT_EQ(capture.Lines(), expected);
}

TEST_F(Log_Test, Each_Live_Capture_Gets_Every_Line)
{
    Log_Capture outer;
    {
        Log_Capture inner;
        Log::Info("both");
        EXPECT_EQ(inner.Texts(), std::vector<std::string>{"both"});
    }
    // The inner capture ended with its scope, so only the outer one receives this.
    Log::Info("outer only");
    EXPECT_EQ(outer.Texts(), (std::vector<std::string>{"both", "outer only"}));
}

TEST_F(Log_Test, Worker_Thread_Logs_While_Captures_Come_And_Go)
{
    std::atomic<bool> stop{false};
    // Logs without pause so that its lines overlap with captures starting and ending.
    std::thread worker(
        [&]
        {
            int i = 0;
            while (!stop)
                Log::Info("worker " + std::to_string(i++));
        });
    size_t seen = 0;
    for (int round = 0; round < 200; ++round)
    {
        Log_Capture capture;
        Log::Warning("main");
        seen += capture.Take_Lines().size();
    }
    // Must come before the join, or the worker would never leave its loop.
    stop = true;
    worker.join();
    // Each of the 200 rounds captures at least its own line; the worker may add more.
    EXPECT_GE(seen, 200u);
}

TEST_F(Log_Test, Quiet_Silences_The_Terminal_Only)
{
    Log_Capture capture;
    ::testing::internal::CaptureStderr();
    Log::Info("hidden from the terminal");
    // The change applies from the next line on; what was logged while quiet is not shown later.
    Log::Set_Quiet(false);
    Log::Warning("shown");
    Log::Set_Quiet(true);
    std::string terminal = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal, "[warning] shown\n");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"hidden from the terminal", "shown"}));
}
