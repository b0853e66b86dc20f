#pragma once

#include <optional>
#include <string>

#include "app/Game_Options.h"

// What the stomp program was asked to do.
struct Command_Line
{
    Game_Options game;
    bool headless = false;
    std::optional<long> frames; // run this many frames, then exit
    std::string script;         // scenario file
    bool window = false;        // the scenario runs in the window
    bool real_time = false;     // the window's frames paced to the clock, as a player sees them
    bool autoplay = false;
    int levels = 1;
    std::string screenshot;    // PNG written after the last frame
    bool bench_render = false; // draw the render benchmark and print its figures
    bool validate = false;     // check the content folder and exit

    // Parses argv. Returns an exit status to stop with (0 after --help / --version, 2 after one
    // error line on stderr), or nothing to go on.
    static std::optional<int> Parse(int argc, char** argv, Command_Line& out);
};
