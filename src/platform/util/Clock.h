#pragma once

#include <cstdint>

// The UTC clock. Real by default; a fixed clock (scenarios, tests) stands still except
// when Advance moves it, so a run gives the same dates on any machine. Thread-safe.
class Clock
{
public:
    // Whole seconds since 1970-01-01 00:00 UTC.
    static int64_t Now_Seconds();
    // From now on the clock reads `seconds` and moves only through Advance.
    static void Set_Fixed(int64_t seconds);
    // Moves a fixed clock on (fractions add up); the real clock ignores it.
    static void Advance(double seconds);
    static void Use_Real();
    static bool Is_Fixed();
};
