/*
 * Measures what drawing costs and prints the result as one JSON line. Run opens a window without
 * vsync, draws frames that only clear, then the first regular level, the same level slot with the
 * city scene put into the content, and a few frames of every other scene file. Draw_Level starts a
 * new game for each of them, so they share the backend and a save folder that is wiped first.
 * Samples go through Measure into a Figures, which holds sums until Json turns them into averages.
 * The call counter is installed after the window opens and removed before it closes.
 */
#include "app/Render_Bench_Runner.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/Bench_Level.h"
#include "app/Command_Line.h"
#include "app/Game_App.h"
#include "platform/backend/sdl/Gl_Call_Counter.h"
#include "platform/backend/sdl/Sdl_Backend.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/util/Log.h"

namespace fs = std::filesystem;

namespace
{
constexpr double k_Frame = 1.0 / 60.0;
// The walker's road from the start line to past the finish.
constexpr float k_Path_Length = 22.0f;
constexpr const char* k_First_Regular_Level = Bench_Level::First_Regular_Level;

// Counts the calling thread alone, so work done on other threads is not in it. Two seconds and
// 500,000,000 ns read as 2500 ms.
double Thread_Cpu_Ms()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The monotonic clock does not jump when the system time is set, so a difference of two readings
// is never negative. A single reading means nothing.
double Wall_Ms()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct Figures
{
    long frames = 0;
    int64_t draw_calls = 0, gl_calls = 0, max_draw_calls = 0;
    double cpu_ms = 0.0, wall_ms = 0.0;
    // The item icons that were still to draw when the level was ready, and their milliseconds.
    int icons = 0;
    double icons_ms = 0.0;

    void Add(int64_t draws, int64_t calls, double cpu, double wall)
    {
        ++frames;
        draw_calls += draws;
        gl_calls += calls;
        max_draw_calls = std::max(max_draw_calls, draws);
        cpu_ms += cpu;
        wall_ms += wall;
    }
    nlohmann::ordered_json Json() const
    {
        // At least 1, so a run without frames gives zeros instead of a division by zero. Being a
        // double, it also keeps fractions: 301 draw calls in 2 frames give 150.5.
        const double n = std::max<long>(1, frames);
        return {{"draw_calls", draw_calls / n},
                {"max_draw_calls", max_draw_calls},
                {"gl_calls", gl_calls / n},
                {"cpu_ms", cpu_ms / n},
                {"wall_ms", wall_ms / n}};
    }
};

// One frame drawn and finished, counted and timed.
void Measure(Figures& f, const std::function<void()>& draw, Sdl_Backend& backend)
{
    // The counter runs on between frames, so it is set back right before the draw to count this
    // frame alone.
    Gl_Call_Counter::Reset();
    const double cpu = Thread_Cpu_Ms(), wall = Wall_Ms();
    draw();
    // Finish lies inside the measured span, so its calls and its time belong to the frame.
    backend.Finish();
    f.Add(Gl_Call_Counter::Draw_Calls(), Gl_Call_Counter::Calls(), Thread_Cpu_Ms() - cpu, Wall_Ms() - wall);
}

// Starts the game on `level` of the regular list and runs it until the level is being played,
// then draws `frames` frames with the main camera carried along the road.
bool Draw_Level(const Command_Line& cmd, const std::string& content_dir, const std::string& level,
                long frames, Sdl_Backend& backend, const fs::path& save, Figures& figures, std::string& error)
{
    // A copy, because the folders and the seed set below differ per level and must not reach the
    // command line that the next level starts from.
    Game_Options options = cmd.game;
    options.content_dir = content_dir;
    options.save_dir = save.string();
    options.seed = cmd.game.seed.value_or(1);
    std::error_code ec;
    // Progress saved by the level drawn before must not carry over into this one. With ec a folder
    // that cannot be removed does not throw.
    fs::remove_all(save, ec);
    Game_App game(options);
    if (!game.Start(error))
        return false;
    if (!Bench_Level::Run_Until_Playing(game, level, 60, error))
    {
        game.Close();
        return false;
    }
    Camera* camera = Camera::Main();
    if (!camera)
    {
        error = level + " has no main camera";
        game.Close();
        return false;
    }
    Transform& t = camera->Get_Transform();
    // Each frame's position is worked out from this start, not from the frame before, so no
    // rounding error builds up along the road.
    const Vec3 start = t.Position();
    // Shaders, meshes and texts are made on the first frames; those are not what is measured.
    for (int i = 0; i < 3; ++i)
    {
        backend.Render_Frame(game.Get_Engine());
        backend.Finish();
    }
    // Nor are the item icons, which a player's loading screen has long drawn by then: timed apart.
    const double icons_start = Wall_Ms();
    figures.icons = backend.Finish_Item_Icons(game.Get_Engine());
    backend.Finish();
    figures.icons_ms = Wall_Ms() - icons_start;
    for (long i = 0; i < frames; ++i)
    {
        // The last frame lands on the end of the road: with 120 frames, i = 119 gives 22 * 119 /
        // 119 = 22. A single frame stays at the start, which also avoids dividing by zero.
        const float along = frames > 1 ? k_Path_Length * static_cast<float>(i) / (frames - 1) : 0.0f;
        t.Set_Position(start + Vec3{0.0f, 0.0f, along});
        Measure(
            figures, [&] { backend.Render_Frame(game.Get_Engine()); }, backend);
    }
    game.Close();
    fs::remove_all(save, ec);
    return true;
}
} // namespace

// Returns 2 when the window or a level fails, 1 when everything was drawn but a scene passed the
// ceiling, and 0 otherwise. Once the window is open the JSON line is printed even after a failed
// level, with what was measured until then.
int Render_Bench_Runner::Run(const Command_Line& cmd)
{
    const long frames = cmd.frames.value_or(120);
    const bool quiet = Log::Is_Quiet();
    Log::Set_Quiet(true);
    Sdl_Backend backend;
    Window_Options window;
    window.vsync = false; // drawing as fast as it can is what is measured
    window.show_ads = false;
    std::string error;
    if (!backend.Open(window, error))
    {
        std::fprintf(stderr, "stomp: %s\n", error.c_str());
        return 2;
    }
    Gl_Call_Counter::Install();
    // The process id keeps two runs at the same time out of each other's folders.
    const fs::path work = fs::temp_directory_path() / ("stomp_bench_render_" + std::to_string(::getpid()));
    const fs::path save = work / "save";
    const std::string content_dir = cmd.game.content_dir;

    nlohmann::ordered_json out;
    out["frames"] = frames;
    out["renderer"] = backend.Renderer_Name();

    Figures clear;
    for (long i = 0; i < frames; ++i)
        Measure(
            clear, [&] { backend.Render_Clear_Only(); }, backend);
    out["clear"] = clear.Json();

    int status = 0;
    std::error_code ec;
    // Notes the failure and lets the function go on, so the cleanup and the JSON line below are
    // still reached.
    auto fail = [&](const std::string& what)
    {
        std::fprintf(stderr, "stomp: %s\n", what.c_str());
        status = 2;
    };
    std::vector<std::pair<std::string, int64_t>> over;

    Figures level;
    if (Draw_Level(cmd, content_dir, k_First_Regular_Level, frames, backend, save, level, error))
    {
        out["level"] = level.Json();
        out["level"]["scene"] = k_First_Regular_Level;
        // The first game of the run draws them (the 3 frames before count a few of them too).
        out["item_icons"] = {{"left_at_level_ready", level.icons},
                             {"ms_per_icon", level.icons ? level.icons_ms / level.icons : 0.0}};
        if (level.max_draw_calls > Draw_Call_Ceiling)
            over.emplace_back(k_First_Regular_Level, level.max_draw_calls);
    }
    else
        fail(error);

    const fs::path city_file = fs::path(Bench_Level::Scene_Dir()) / "Bench_City_272.json";
    const fs::path city_content = work / "content";
    Figures city;
    // Skipped once something has failed. The else branch tests status again so that the first
    // failure is not reported a second time.
    if (status == 0 && Bench_Level::Content_With(content_dir, city_file, city_content, error) &&
        Draw_Level(cmd, city_content.string(), k_First_Regular_Level, frames, backend, save, city, error))
    {
        out["city_272"] = city.Json();
        out["city_272"]["scene"] = city_file.filename().string();
        if (city.max_draw_calls > Draw_Call_Ceiling)
            over.emplace_back(city_file.filename().string(), city.max_draw_calls);
    }
    else if (status == 0)
        fail(error);

    // Every level scene of the content, a few frames each, for the ceiling alone.
    if (status == 0)
    {
        std::set<std::string> shipped;
        for (const auto& entry : fs::directory_iterator(fs::path(content_dir) / "scenes", ec))
            if (entry.path().extension() == ".json" && entry.path().stem() != cmd.game.main_scene)
                shipped.insert(entry.path().stem().string());
        int64_t most = 0;
        std::string most_scene;
        for (const std::string& scene : shipped)
        {
            Figures f;
            // At most 8 frames each: a run of 120 frames draws 8 here, a run of 4 draws 4.
            if (!Draw_Level(cmd, content_dir, scene, std::min<long>(frames, 8), backend, save, f, error))
            {
                fail(error);
                break;
            }
            // The set is sorted by name and only a higher count replaces the holder, so among
            // equals the first name stays.
            if (f.max_draw_calls > most)
                most = f.max_draw_calls, most_scene = scene;
            if (f.max_draw_calls > Draw_Call_Ceiling)
                over.emplace_back(scene, f.max_draw_calls);
        }
        out["shipped_levels"] = shipped.size();
        out["shipped_max_draw_calls"] = most;
        out["shipped_max_scene"] = most_scene;
    }
    out["draw_call_ceiling"] = Draw_Call_Ceiling;

    Gl_Call_Counter::Uninstall();
    backend.Close();
    fs::remove_all(work, ec);
    Log::Set_Quiet(quiet);
    std::printf("%s\n", out.dump().c_str());
    std::fflush(stdout);
    for (const auto& [scene, draws] : over)
    {
        std::fprintf(stderr, "stomp: %s draws %lld calls in a frame; the ceiling is %d\n", scene.c_str(),
                     static_cast<long long>(draws), Draw_Call_Ceiling);
        // A failure already noted as 2 is not lowered to 1 by a scene over the ceiling.
        status = status ? status : 1;
    }
    return status;
}
