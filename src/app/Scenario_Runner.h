#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/Game_Options.h"

// Plays a scripted headless session and prints what it is asked to show: one JSON line per
// dump, then {"done": true, ...}. Frames are 1/60 s; real time and the UTC clock advance with
// them (from the script's clock, or the real one at the start), so a run gives the same output
// on any machine.
class Engine;

class Scenario_Runner
{
public:
    // What a run in the window adds: every frame is drawn, and screenshot steps save it.
    struct Window
    {
        // Opens the window at the script's screen size before the game starts.
        std::function<bool(int width, int height, std::string& error)> open;
        std::function<bool()> process_events;  // false once the player closed the window
        std::function<void(Engine&)> render;   // after each frame; may skip frames
        std::function<void(Engine&)> draw_now; // before a screenshot
        std::function<bool(const std::string& png_path, std::string& error)> screenshot;
    };

    // Without a window the run is headless and a screenshot step is an error.
    Scenario_Runner(std::string file_label, Game_Options options, std::ostream& out,
                    const Window* window = nullptr);
    ~Scenario_Runner();

    // Reads the script; false with "<file>: <what>" in error.
    bool Load(std::string_view text, std::string& error);
    // Runs every step; false with "<file>: step N: <what>" in error.
    bool Run(std::string& error);

    // The stomp --script entry point: exit status 0, or 2 after one error line on stderr.
    static int Run_File(const std::string& path, const Game_Options& options, const Window* window = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
