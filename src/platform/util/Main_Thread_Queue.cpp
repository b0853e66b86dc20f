#include "platform/util/Main_Thread_Queue.h"

#include "platform/util/Log.h"

#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct Queue_State
{
    std::mutex Mutex;
    // Keyed by (pump that runs it, order posted), so equal-due calls keep their posting order.
    std::map<std::pair<uint64_t, uint64_t>, std::function<void()>> Pending;
    // Both written under the mutex; a pump with nothing pending counts itself without it.
    std::atomic<uint64_t> Pumps = 0;
    std::atomic<bool> Any_Pending = false;
    uint64_t Next_Order = 0;
    // Written under the mutex; read without it by a pump between the calls it runs.
    std::atomic<uint64_t> Epoch = 0;
};

// Never destroyed: worker threads may still post while the process exits.
Queue_State& State()
{
    static Queue_State* state = new Queue_State();
    return *state;
}

void Add(uint64_t frames, std::function<void()> call)
{
    if (!call)
        return;
    Queue_State& state = State();
    std::lock_guard lock(state.Mutex);
    state.Pending.emplace(std::make_pair(state.Pumps.load() + frames, state.Next_Order++), std::move(call));
    state.Any_Pending.store(true);
}
} // namespace

void Main_Thread_Queue::Post(std::function<void()> call)
{
    Add(1, std::move(call));
}

void Main_Thread_Queue::Post_After_Frames(int frames, std::function<void()> call)
{
    Add(frames < 1 ? 1 : static_cast<uint64_t>(frames), std::move(call));
}

void Main_Thread_Queue::Pump()
{
    Queue_State& state = State();
    // Most frames have nothing queued. A call posted from another thread meanwhile is then
    // due at this pump or the next, and runs at the next one, as it would had it come just
    // after this pump took the lock.
    if (!state.Any_Pending.load())
    {
        ++state.Pumps;
        return;
    }
    std::vector<std::function<void()>> due;
    uint64_t epoch = 0;
    {
        std::lock_guard lock(state.Mutex);
        ++state.Pumps;
        epoch = state.Epoch;
        auto end = state.Pending.upper_bound({state.Pumps.load(), UINT64_MAX});
        for (auto it = state.Pending.begin(); it != end; ++it)
            due.push_back(std::move(it->second));
        state.Pending.erase(state.Pending.begin(), end);
        state.Any_Pending.store(!state.Pending.empty());
    }
    // Run outside the lock: a call may post again, and must then wait for the next pump.
    for (auto& call : due)
    {
        if (state.Epoch.load() != epoch)
            return;
        try
        {
            call();
        }
        catch (const std::exception& e)
        {
            Log::Error(std::string("Main_Thread_Queue: a posted call failed: ") + e.what());
        }
        catch (...)
        {
            Log::Error("Main_Thread_Queue: a posted call failed with an unknown exception");
        }
    }
}

void Main_Thread_Queue::Clear()
{
    Queue_State& state = State();
    std::map<std::pair<uint64_t, uint64_t>, std::function<void()>> dropped;
    {
        std::lock_guard lock(state.Mutex);
        dropped.swap(state.Pending);
        state.Any_Pending.store(false);
        ++state.Epoch;
    }
    // Captured state is released here, outside the lock, in case its destructor posts.
}

size_t Main_Thread_Queue::Pending_Count()
{
    Queue_State& state = State();
    std::lock_guard lock(state.Mutex);
    return state.Pending.size();
}

uint64_t Main_Thread_Queue::Epoch()
{
    Queue_State& state = State();
    return state.Epoch.load();
}
