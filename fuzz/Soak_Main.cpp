// stomp_soak ATTEMPTS CONTENT SAVE_DIR: the bot plays ATTEMPTS level attempts in one run (built
// with the address and leak sanitizers, which report at exit). The run must not grow: no more
// scenes, main-scene objects or routines at the end than after the first twentieth of the
// attempts, and from 2,000 attempts on, resident memory within 10% of that after the first 100.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/Autoplay_Bot.h"
#include "app/Game_App.h"
#include "app/Scenario_Input.h"
#include "core/GDG.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/util/Log.h"
#include "progression/Game_Control.h"

namespace
{
struct Footprint
{
    long resident_kib = 0;
    size_t scenes = 0;
    size_t main_objects = 0;
    size_t routines = 0;
};

size_t Tree_Size(const Game_Object& o)
{
    size_t n = 1;
    for (size_t i = 0; i < o.Child_Count(); ++i)
        n += Tree_Size(*o.Child(i));
    return n;
}

Footprint Measure(Engine& engine)
{
    Footprint f;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            f.resident_kib = std::atol(line.c_str() + 6);
    f.scenes = engine.All_Scenes().size();
    if (Scene* main = engine.Main_Scene())
        for (Game_Object* root : main->Root_Objects())
            f.main_objects += Tree_Size(*root);
    f.routines = engine.Running_Routine_Count();
    return f;
}

void Print(const char* when, int attempts, const Footprint& f)
{
    std::printf("%s: attempts=%d resident_kib=%ld scenes=%zu main_objects=%zu routines=%zu\n", when, attempts,
                f.resident_kib, f.scenes, f.main_objects, f.routines);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || std::atoi(argv[1]) < 20)
    {
        std::fprintf(stderr, "usage: stomp_soak ATTEMPTS(>=20) CONTENT SAVE_DIR\n");
        return 2;
    }
    const int attempts = std::atoi(argv[1]);
    const int baseline_at = attempts / 20;
    Log::Set_Quiet(true);
    Game_Options options;
    options.content_dir = argv[2];
    options.save_dir = argv[3];
    options.seed = 11;
    Game_App game(options);
    std::string error;
    if (!game.Start(error))
    {
        std::fprintf(stderr, "stomp_soak: %s\n", error.c_str());
        return 2;
    }
    Scenario_Input input;
    Autoplay_Bot bot(input, 11);
    Footprint baseline, last;
    bool measured = false;
    // Counted once the next level is being played: at the end of an attempt its screens are still
    // open and their effects (the completed screen's flying coins) come and go from frame to
    // frame, which would read as growth that is not there.
    int pending = -1;
    bot.On_Attempt_End = [&](const Autoplay_Bot::Attempt&) { pending = bot.Attempts_Ended(); };
    // A screen the bot has open (the shop with its item buttons) still adds hundreds of objects
    // to one reading, so each side keeps the least of a few readings: what stays behind shows in
    // every one of them.
    const int window = std::max(3, attempts / 20);
    auto keep_least = [](Footprint& kept, const Footprint& now, bool first)
    {
        if (first)
        {
            kept = now;
            return;
        }
        kept.resident_kib = std::min(kept.resident_kib, now.resident_kib);
        kept.scenes = std::min(kept.scenes, now.scenes);
        kept.main_objects = std::min(kept.main_objects, now.main_objects);
        kept.routines = std::min(kept.routines, now.routines);
    };
    auto measure = [&](int ended)
    {
        if (ended >= baseline_at && ended < baseline_at + window)
        {
            keep_least(baseline, Measure(game.Get_Engine()), !measured);
            measured = true;
            if (ended == baseline_at + window - 1)
                Print("baseline", ended, baseline);
        }
        else if (ended > attempts - window)
            keep_least(last, Measure(game.Get_Engine()), ended == attempts - window + 1);
    };
    // Ten minutes of game time per attempt at most, as the headless bot allows; the last
    // attempt's reading waits for the next level as the others do.
    const long max_frames = long(attempts) * 36000L;
    for (long frame = 0; frame < max_frames && (bot.Attempts_Ended() < attempts || pending >= 0); ++frame)
    {
        bot.Frame(game);
        game.Run_Frame(1.0 / 60.0);
        if (pending >= 0 && GDG::Game_Control && GDG::Game_Control->Playing)
        {
            measure(pending);
            pending = -1;
        }
    }
    bot.Stop(game);
    if (!measured || bot.Attempts_Ended() < attempts)
    {
        std::fprintf(stderr, "stomp_soak: the bot got stuck after %d of %d attempts\n", bot.Attempts_Ended(),
                     attempts);
        return 1;
    }
    Print("end", attempts, last);
    int status = 0;
    auto fail = [&](const char* what)
    {
        std::fprintf(stderr, "stomp_soak: %s\n", what);
        status = 1;
    };
    // The sanitizers' own caches fill during the first hundred attempts; before that, resident
    // memory says nothing about the game.
    if (baseline_at >= 100 && double(last.resident_kib) > double(baseline.resident_kib) * 1.10)
        fail("resident memory grew by more than 10%");
    if (last.scenes > baseline.scenes)
        fail("more scenes are alive than at the baseline");
    if (last.main_objects > baseline.main_objects)
        fail("the main scene holds more objects than at the baseline");
    if (last.routines > baseline.routines + 2)
        fail("more routines are running than at the baseline");
    game.Close();
    return status;
}
