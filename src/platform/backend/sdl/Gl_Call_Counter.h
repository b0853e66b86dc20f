#pragma once

#include <cstdint>

// Counts the GL calls the game makes, for the render benchmark. Installing puts a counting
// step in front of every GL entry point the renderers use; uninstalling takes it out again.
// Off by default: a normal frame pays nothing for it.
class Gl_Call_Counter
{
public:
    static void Install();
    static void Uninstall();
    static bool Installed();

    static void Reset();
    static int64_t Calls();
    static int64_t Draw_Calls();
};
