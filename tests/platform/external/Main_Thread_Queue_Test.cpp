/*
 * Posts lambdas to the main thread queue, pumps it by hand and compares what ran, and on which
 * pump, with the posting order. The queue is reached through static calls and so outlives a single
 * test; the fixture clears it before and after each one. Further cases post from worker threads,
 * clear the queue from inside a running call and let a call throw.
 */
#include "Service_Test_Fixture.h"

#include "platform/util/Log_Capture.h"
#include "platform/util/Main_Thread_Queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Main_Thread_Queue_Test = Service_Test_Fixture;

TEST_F(Main_Thread_Queue_Test, Posted_Calls_Run_On_The_Next_Pump_In_Posting_Order)
{
    std::vector<int> ran;
    Main_Thread_Queue::Post([&] { ran.push_back(1); });
    Main_Thread_Queue::Post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(Main_Thread_Queue::Pending_Count(), 2u);
    Main_Thread_Queue::Pump();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    Main_Thread_Queue::Pump();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(Main_Thread_Queue_Test, A_Call_Posted_During_A_Pump_Waits_For_The_Next)
{
    std::vector<std::string> ran;
    Main_Thread_Queue::Post(
        [&]
        {
            ran.push_back("outer");
            Main_Thread_Queue::Post([&] { ran.push_back("inner"); });
            Main_Thread_Queue::Post_After_Frames(1, [&] { ran.push_back("inner_after_1"); });
        });
    // Both inner calls are posted while this pump runs, so neither joins it, and the delay of 1 is
    // counted from the next pump.
    Main_Thread_Queue::Pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
    Main_Thread_Queue::Pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner", "inner_after_1"}));
}

TEST_F(Main_Thread_Queue_Test, Post_After_Frames_Runs_On_The_Nth_Pump)
{
    struct Case
    {
        int Frames;
        int Runs_On_Pump;
    };
    // Delays below 1 behave like 1: both 0 and -5 run on the first pump, while 3 runs on the
    // third.
    for (Case c : {Case{1, 1}, Case{3, 3}, Case{0, 1}, Case{-5, 1}})
    {
        Main_Thread_Queue::Clear();
        int ran_on = 0;
        int pump = 0;
        Main_Thread_Queue::Post_After_Frames(c.Frames, [&] { ran_on = pump; });
        // The lambda holds `pump` by reference, so ran_on receives the number of the pump in
        // progress. Going on to 5 would also expose a second run, which would overwrite the value.
        for (pump = 1; pump <= 5; ++pump)
            Main_Thread_Queue::Pump();
        EXPECT_EQ(ran_on, c.Runs_On_Pump) << "frames " << c.Frames;
    }
}

TEST_F(Main_Thread_Queue_Test, Calls_Due_On_The_Same_Pump_Keep_Their_Posting_Order)
{
    std::vector<std::string> ran;
    Main_Thread_Queue::Post_After_Frames(2, [&] { ran.push_back("early, after 2"); });
    Main_Thread_Queue::Pump();
    // Posted after one pump, this call falls due on pump 2, as does the earlier one with its delay
    // of 2. The earlier posting goes first.
    Main_Thread_Queue::Post([&] { ran.push_back("late, next"); });
    Main_Thread_Queue::Pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"early, after 2", "late, next"}));
}

TEST_F(Main_Thread_Queue_Test, Posts_From_Worker_Threads_All_Arrive_On_The_Main_Thread)
{
    constexpr int Threads = 8;
    constexpr int Per_Thread = 500;
    const auto main_id = std::this_thread::get_id();
    // A plain int and bool are enough, since the lambdas that change them run inside Pump on this
    // thread, after the workers have been joined.
    int ran = 0;
    bool all_on_main = true;
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
    {
        workers.emplace_back(
            [&]
            {
                for (int i = 0; i < Per_Thread; ++i)
                    Main_Thread_Queue::Post(
                        [&]
                        {
                            ++ran;
                            all_on_main = all_on_main && std::this_thread::get_id() == main_id;
                        });
            });
    }
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(ran, 0);
    Main_Thread_Queue::Pump();
    // One pump has to run the whole backlog, 8 * 500 = 4000 calls.
    EXPECT_EQ(ran, Threads * Per_Thread);
    EXPECT_TRUE(all_on_main);
}

TEST_F(Main_Thread_Queue_Test, Clear_Drops_Pending_Calls_And_The_Rest_Of_A_Running_Pump)
{
    std::vector<int> ran;
    Main_Thread_Queue::Post_After_Frames(3, [&] { ran.push_back(99); });
    uint64_t epoch = Main_Thread_Queue::Epoch();
    Main_Thread_Queue::Post(
        [&]
        {
            ran.push_back(1);
            // Clearing from inside a call also drops the second call, which was due in this same
            // pump.
            Main_Thread_Queue::Clear();
        });
    Main_Thread_Queue::Post([&] { ran.push_back(2); });
    Main_Thread_Queue::Pump();
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(Main_Thread_Queue::Pending_Count(), 0u);
    EXPECT_NE(Main_Thread_Queue::Epoch(), epoch);
    // Five more pumps go past the three-frame delay, so a surviving call would have added 99.
    Pump(5);
    EXPECT_EQ(ran, (std::vector<int>{1}));
}

TEST_F(Main_Thread_Queue_Test, A_Throwing_Call_Is_Logged_And_The_Others_Still_Run)
{
    Log_Capture capture;
    bool later_ran = false;
    Main_Thread_Queue::Post([] { throw std::runtime_error("broken completion"); });
    Main_Thread_Queue::Post([&] { later_ran = true; });
    Main_Thread_Queue::Pump();
    EXPECT_TRUE(later_ran);
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "ERROR");
    EXPECT_NE(lines[0].text.find("broken completion"), std::string::npos);
}
