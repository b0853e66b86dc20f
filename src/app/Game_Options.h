#pragma once

#include <cstdint>
#include <optional>
#include <string>

// How one run of the game is set up, from the command line or a scenario.
struct Game_Options
{
    std::string content_dir = "content"; // empty: found from the program's own place
    std::string save_dir;                // empty: the user's data folder
    std::string events_dir;              // analytics and attribution event files; empty: the save folder
    std::optional<uint32_t> seed;        // shared random generator; unset: from the time
    std::optional<int64_t> clock;        // UTC seconds at start; the clock then advances with the frames
    std::string remote_config;           // a JSON file or an http(s) address of remote values
    std::string main_scene = "Main";
    bool open_urls = false;          // the window opens links in the browser; tools only record them
    bool check_connectivity = false; // the window checks the connection; tools and tests count as online
    bool development = false;        // the keyboard's development aids (A, B, R, K) answer
};
