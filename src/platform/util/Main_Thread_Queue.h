#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Completions of work that finishes later (web requests, remote values, ad results) are posted
// here and run by the frame loop, so game code only ever runs on the main thread.
class Main_Thread_Queue
{
public:
    // Thread-safe. Runs on the next Pump; a call posted during a Pump waits for the one after.
    static void Post(std::function<void()> call);
    // Main thread only. Runs on the Nth Pump from now (1 = the next one; less counts as 1).
    static void Post_After_Frames(int frames, std::function<void()> call);
    // Called once per frame by the engine: runs every call that is due, in the order posted.
    static void Pump();
    // Drops everything pending; calls still being run by a Pump in progress are skipped too.
    static void Clear();

    static size_t Pending_Count();
    // Moves on with every Clear, so a late completion can tell it belongs to an older run.
    static uint64_t Epoch();
};
