#pragma once

#include <filesystem>
#include <string>

class Game_App;

// Puts benchmark levels in front of the game: a copy of the content that plays a benchmark
// scene in place of the first regular level, and a started game held on one level whatever its
// lists go through at start-up. Shared by the render benchmark and the level benchmarks.
class Bench_Level
{
public:
    static constexpr const char* First_Regular_Level = "Level_01";

    // The folder of the benchmark scenes (bench/content of the source tree).
    static std::string Scene_Dir();
    // Copies `content_dir` to `into` with `scene_file` as the first regular level.
    static bool Content_With(const std::string& content_dir, const std::filesystem::path& scene_file,
                             const std::filesystem::path& into, std::string& error);
    // Runs frames of 1/60 s until `level` has been played for `settle_frames` frames (every
    // entry of every level list names it meanwhile); false with `error` after 30 game seconds.
    static bool Run_Until_Playing(Game_App& game, const std::string& level, int settle_frames,
                                  std::string& error);
};
