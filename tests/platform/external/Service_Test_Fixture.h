/*
 * Gives service tests a common start and end: pending calls are dropped and the services reset
 * around each test, and frames advance when a test pumps. Tests can pump a fixed number of frames
 * or, for results from other threads, until a condition holds. A temporary folder is made on first
 * request and removed at teardown.
 */
#pragma once

#include "platform/external/Services.h"
#include "platform/util/Main_Thread_Queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

// Every service test starts with an empty queue and fresh services, and moves frames by hand.
class Service_Test_Fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Main_Thread_Queue::Clear();
        Services::Reset();
    }

    void TearDown() override
    {
        Main_Thread_Queue::Clear();
        Services::Reset();
        if (!Temp_Dir.empty())
        {
            std::error_code ec;
            // The error_code overload reports a failed removal through `ec` instead of throwing
            // out of teardown.
            std::filesystem::remove_all(Temp_Dir, ec);
        }
    }

    static void Pump(int frames)
    {
        for (int i = 0; i < frames; ++i)
            Main_Thread_Queue::Pump();
    }

    // For results made on other threads: pumps until `done` or a generous real-time limit.
    static bool Pump_Until(const std::function<bool()>& done, double seconds = 10.0)
    {
        auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the time limit, so one that already holds returns true
        // without a pump.
        while (!done())
        {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            Main_Thread_Queue::Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    const std::filesystem::path& Make_Temp_Dir()
    {
        if (Temp_Dir.empty())
        {
            const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(test->test_suite_name()) + "_" + test->name();
            for (char& c : name)
            {
                // Parameterized tests have slashes in their names, which would otherwise split
                // into nested folders.
                if (c == '/')
                    c = '_';
            }
            Temp_Dir = std::filesystem::temp_directory_path() /
                       ("stomp_services_" + std::to_string(::getpid()) + "_" + name);
            std::filesystem::remove_all(Temp_Dir);
            std::filesystem::create_directories(Temp_Dir);
        }
        return Temp_Dir;
    }

private:
    std::filesystem::path Temp_Dir;
};
