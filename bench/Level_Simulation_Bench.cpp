#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "app/Autoplay_Bot.h"
#include "app/Bench_Level.h"
#include "app/Game_App.h"
#include "app/Scenario_Input.h"
#include "platform/scene/Engine.h"
#include "platform/util/Log.h"

namespace fs = std::filesystem;

namespace
{
// Which level the bot plays: the game's own order from a fresh save, the first regular level
// again and again, or a benchmark city in its place.
enum class e_Level
{
    Game_Order,
    First_Regular,
    City_150,
    City_272
};

// Whole level attempts, played by the bot through the full game (flow, physics, HUD, save),
// headless. "speedup" is game seconds simulated per wall second; "frame_us" what a 60 Hz frame
// of game logic and physics costs.
void Run_Attempts(benchmark::State& state, e_Level level)
{
    Log::Set_Quiet(true);
    const fs::path work = fs::temp_directory_path() / ("stomp_bench_level_" + std::to_string(getpid()) + "_" +
                                                       std::to_string(static_cast<int>(level)));
    fs::remove_all(work);
    Game_Options options;
    options.content_dir = STOMP_CONTENT_DIR;
    options.save_dir = (work / "save").string();
    options.seed = 1;
    std::string error;
    if (level == e_Level::City_150 || level == e_Level::City_272)
    {
        const char* file = level == e_Level::City_150 ? "Bench_City_150.json" : "Bench_City_272.json";
        options.content_dir = (work / "content").string();
        if (!Bench_Level::Content_With(STOMP_CONTENT_DIR, fs::path(Bench_Level::Scene_Dir()) / file,
                                       work / "content", error))
        {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    Game_App game(options);
    if (!game.Start(error) ||
        (level != e_Level::Game_Order &&
         !Bench_Level::Run_Until_Playing(game, Bench_Level::First_Regular_Level, 1, error)))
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
    long total_frames = 0;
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
        total_frames += frames;
        if (frames >= k_Max_Frames)
        {
            state.SkipWithError("the bot did not finish an attempt in ten minutes of game time");
            break;
        }
    }
    state.counters["game_seconds"] = benchmark::Counter(game_seconds, benchmark::Counter::kAvgIterations);
    state.counters["speedup"] = wall_seconds > 0.0 ? game_seconds / wall_seconds : 0.0;
    state.counters["frame_us"] = total_frames > 0 ? wall_seconds * 1e6 / total_frames : 0.0;
    game.Close();
    fs::remove_all(work);
}
} // namespace

static void BM_Level_Simulation(benchmark::State& state)
{
    Run_Attempts(state, e_Level::Game_Order);
}
BENCHMARK(BM_Level_Simulation)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first regular level, then a 150-prop city with scenery along both sides in its place.
static void BM_Level_Simulation_First_Regular(benchmark::State& state)
{
    Run_Attempts(state, e_Level::First_Regular);
}
BENCHMARK(BM_Level_Simulation_First_Regular)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_Level_Simulation_City_150(benchmark::State& state)
{
    Run_Attempts(state, e_Level::City_150);
}
BENCHMARK(BM_Level_Simulation_City_150)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_Level_Simulation_City_272(benchmark::State& state)
{
    Run_Attempts(state, e_Level::City_272);
}
BENCHMARK(BM_Level_Simulation_City_272)->Unit(benchmark::kMillisecond)->Iterations(5);
