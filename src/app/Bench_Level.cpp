/*
 * Prepares a content folder with a benchmark scene in the first regular level's place, and drives
 * a started game until it plays a given level. Both steps report failure through a false result
 * and an error text.
 */
#include "app/Bench_Level.h"

#include <algorithm>

#include "app/Game_App.h"
#include "core/GDG.h"
#include "progression/Game_Control.h"
#include "progression/Level_List.h"

#ifndef STOMP_BENCH_CONTENT_DIR
#define STOMP_BENCH_CONTENT_DIR "bench/content"
#endif

namespace fs = std::filesystem;

std::string Bench_Level::Scene_Dir()
{
    return STOMP_BENCH_CONTENT_DIR;
}

bool Bench_Level::Content_With(const std::string& content_dir, const fs::path& scene_file,
                               const fs::path& into, std::string& error)
{
    std::error_code ec;
    // The old copy has to go first: the recursive copy does not overwrite, so a file left from an
    // earlier run would make it fail.
    fs::remove_all(into, ec);
    fs::create_directories(into, ec);
    fs::copy(content_dir, into, fs::copy_options::recursive, ec);
    if (!ec)
        fs::copy_file(scene_file, into / "scenes" / (std::string(First_Regular_Level) + ".json"),
                      fs::copy_options::overwrite_existing, ec);
    if (ec)
        error = "cannot put " + scene_file.string() + " in a copy of " + content_dir + ": " + ec.message();
    return !ec;
}

bool Bench_Level::Run_Until_Playing(Game_App& game, const std::string& level, int settle_frames,
                                    std::string& error)
{
    Game_Control* control = GDG::Game_Control.Get();
    if (!control)
    {
        error = "the main scene of " + game.Options().content_dir + " has no Game_Control";
        return false;
    }
    // Every entry of every list names the level, whatever the lists go through at start-up
    // (the tutorial levels cut or put back when the remote values arrive).
    auto only_this_level = [&]
    {
        for (auto& list : control->Level_Lists)
            if (list)
                std::fill(list->Levels.begin(), list->Levels.end(), level);
        std::fill(control->TempFTUELevelsNamesList.begin(), control->TempFTUELevelsNamesList.end(), level);
    };
    int playing_frames = 0;
    // 1800 frames of 1/60 second make the 30 seconds. The playing frames are added up and need not
    // be consecutive.
    for (long frame = 0; frame < 60L * 30L && playing_frames < settle_frames; ++frame)
    {
        // Repeated before every frame, because a list rebuilt during start-up would otherwise
        // bring back other levels.
        only_this_level();
        game.Run_Frame(1.0 / 60.0);
        if (control->Playing && control->Current_Scene_Name == level)
            ++playing_frames;
    }
    if (playing_frames < settle_frames)
    {
        error = "the game did not start playing " + level + " within 30 seconds (at " +
                control->Current_Scene_Name + (control->Playing ? ", playing)" : ")");
        return false;
    }
    return true;
}
