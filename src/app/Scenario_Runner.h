#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/Game_Options.h"

// Plays a scripted headless session and prints what it is asked to show: one JSON line per
// dump, then {"done": true, ...}. Frames are 1/60 s; real time and the UTC clock advance with
// them, so a run gives the same output on any machine.
class Scenario_Runner
{
public:
    Scenario_Runner(std::string file_label, Game_Options options, std::ostream& out);
    ~Scenario_Runner();

    // Reads the script; false with "<file>: <what>" in error.
    bool Load(std::string_view text, std::string& error);
    // Runs every step; false with "<file>: step N: <what>" in error.
    bool Run(std::string& error);

    // The stomp --script entry point: exit status 0, or 2 after one error line on stderr.
    static int Run_File(const std::string& path, const Game_Options& options);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
