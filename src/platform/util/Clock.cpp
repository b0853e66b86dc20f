/*
 * Serves the time from the system clock or from a settable fixed value, with one mutex guarding
 * the mode and the fixed time.
 */
#include "platform/util/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace
{
std::mutex g_Mutex;
bool g_Fixed = false;
int64_t g_Fixed_Seconds = 0;
// Kept apart from the whole seconds so a long run of small steps loses no precision.
double g_Fraction = 0.0;
} // namespace

int64_t Clock::Now_Seconds()
{
    {
        std::lock_guard lock(g_Mutex);
        if (g_Fixed)
            return g_Fixed_Seconds;
    }
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::Set_Fixed(int64_t seconds)
{
    std::lock_guard lock(g_Mutex);
    g_Fixed = true;
    g_Fixed_Seconds = seconds;
    g_Fraction = 0.0;
}

void Clock::Advance(double seconds)
{
    std::lock_guard lock(g_Mutex);
    if (!g_Fixed || !std::isfinite(seconds))
        return;
    // Floor keeps the fraction in 0..1 for steps either way: 0.75 + 0.5 adds one second and leaves
    // 0.25, while 0.25 - 0.5 takes one off and leaves 0.75.
    g_Fraction += seconds;
    double whole = std::floor(g_Fraction);
    g_Fixed_Seconds += static_cast<int64_t>(whole);
    g_Fraction -= whole;
}

void Clock::Use_Real()
{
    std::lock_guard lock(g_Mutex);
    g_Fixed = false;
    g_Fraction = 0.0;
}

bool Clock::Is_Fixed()
{
    std::lock_guard lock(g_Mutex);
    return g_Fixed;
}
