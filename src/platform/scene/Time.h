#pragma once

#include <cstdint>

// The running engine's clocks, for game code that does not hold the engine.
class Time
{
public:
    // Seconds of game time since start (scaled). In a physics step: the physics time.
    static double Game_Time();
    // Frame length in game seconds; the physics step inside Fixed_Update.
    static float Delta_Time();
    static float Fixed_Delta_Time();
    static float Unscaled_Delta_Time();
    // Real seconds since start, unaffected by the time scale.
    static double Unscaled_Time();
    static float Time_Scale();
    static void Set_Time_Scale(float scale);
    static int64_t Frame_Count();
};
