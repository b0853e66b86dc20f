#pragma once

struct Command_Line;

// Runs the game in its window: real frame times, drawing and sound through the SDL backend.
// With --frames N it plays N frames of 1/60 s (and writes --screenshot after the last).
class Windowed_Runner
{
public:
    static int Run(const Command_Line& cmd);
    // The --script scenario in the window: same steps and output as headless, every frame drawn,
    // and screenshot steps write the frame.
    static int Run_Script(const Command_Line& cmd);
};
