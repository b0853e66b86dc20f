#pragma once

struct Command_Line;

// Runs the game without a window: a fixed number of frames as fast as they go, or at real
// time until interrupted (Ctrl+C).
class Headless_Runner
{
public:
    static int Run(const Command_Line& cmd);
};
