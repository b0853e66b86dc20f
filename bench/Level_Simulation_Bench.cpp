#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/Autoplay_Bot.h"
#include "app/Game_App.h"
#include "app/Scenario_Input.h"
#include "platform/scene/Engine.h"
#include "platform/util/Log.h"

namespace fs = std::filesystem;

// One whole level attempt, played by the bot through the full game (flow, physics, HUD,
// save), headless. "speedup" is game seconds simulated per wall second.
static void BM_Level_Simulation(benchmark::State& state)
{
    Log::Set_Quiet(true);
    fs::path save = fs::temp_directory_path() / "stomp_bench_level";
    fs::remove_all(save);
    Game_Options options;
    options.content_dir = STOMP_CONTENT_DIR;
    options.save_dir = save.string();
    options.seed = 1;
    Game_App game(options);
    std::string error;
    if (!game.Start(error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    Scenario_Input input;
    Autoplay_Bot bot(input, 1);
    constexpr double k_Frame = 1.0 / 60.0;
    constexpr long k_Max_Frames = 60L * 600L;
    double game_seconds = 0.0;
    double wall_seconds = 0.0;
    for (auto _ : state)
    {
        const int target = bot.Attempts_Ended() + 1;
        const double start_game = game.Get_Engine().Game_Time();
        auto start = std::chrono::steady_clock::now();
        long frames = 0;
        while (bot.Attempts_Ended() < target && frames++ < k_Max_Frames)
        {
            bot.Frame(game);
            game.Run_Frame(k_Frame);
        }
        wall_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game_seconds += game.Get_Engine().Game_Time() - start_game;
        if (frames >= k_Max_Frames)
        {
            state.SkipWithError("the bot did not finish an attempt in ten minutes of game time");
            break;
        }
    }
    state.counters["game_seconds"] = benchmark::Counter(game_seconds, benchmark::Counter::kAvgIterations);
    state.counters["speedup"] = wall_seconds > 0.0 ? game_seconds / wall_seconds : 0.0;
    game.Close();
    fs::remove_all(save);
}
BENCHMARK(BM_Level_Simulation)->Unit(benchmark::kMillisecond)->Iterations(5);
