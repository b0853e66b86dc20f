#include "app/Windowed_Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/Autoplay_Bot.h"
#include "app/Back_Button.h"
#include "app/Command_Line.h"
#include "app/Game_App.h"
#include "app/Scenario_Input.h"
#include "app/Scenario_Runner.h"
#include "platform/backend/sdl/Sdl_Backend.h"
#include "platform/scene/Engine.h"
#include "platform/util/Log.h"

int Windowed_Runner::Run(const Command_Line& cmd)
{
    Sdl_Backend backend;
    std::string error;
    Window_Options window;
    window.keep_frames = !cmd.screenshot.empty();
    if (!backend.Open(window, error))
    {
        std::fprintf(stderr, "stomp: %s\n", error.c_str());
        return 2;
    }
    Game_Options options = cmd.game;
    options.open_urls = !cmd.frames; // a recorded run never opens a browser
    options.check_connectivity = !cmd.frames;
    Game_App game(options);
    if (!game.Start(error))
    {
        if (Log::Is_Quiet()) // otherwise the log has shown it already
            std::fprintf(stderr, "stomp: %s\n", error.c_str());
        backend.Close();
        return 2;
    }

    backend.Set_Back_Handler(
        [&game]
        {
            if (game.Is_Running())
                Back_Button::Close_Topmost(game.Get_Engine());
        });

    backend.Set_Background_Handler(
        [&game](bool background)
        {
            if (background)
                game.Enter_Background();
            else
                game.Enter_Foreground();
        });

    Scenario_Input input;
    std::unique_ptr<Autoplay_Bot> bot;
    if (cmd.autoplay)
        bot = std::make_unique<Autoplay_Bot>(input, cmd.game.seed.value_or(1));

    const bool fixed_frames = cmd.frames.has_value();
    double last = backend.Seconds_Now();
    long frame = 0;
    while (backend.Process_Events())
    {
        if (backend.Is_In_Background() && !fixed_frames)
        {
            // Nothing to draw or play until the app is back; the clock must not jump then.
            backend.Wait_For_Events(50);
            last = backend.Seconds_Now();
            continue;
        }
        double now = backend.Seconds_Now();
        // A counted run is a recording: every frame is 1/60 s whatever the machine does.
        double dt = fixed_frames ? 1.0 / 60.0 : std::clamp(now - last, 0.0, 0.1);
        last = now;
        if (bot)
            bot->Frame(game);
        game.Run_Frame(dt);
        backend.Render_Frame(game.Get_Engine());
        ++frame;
        if (fixed_frames && frame >= *cmd.frames)
            break;
    }

    int status = 0;
    if (!cmd.screenshot.empty() && !backend.Save_Screenshot(cmd.screenshot, error))
    {
        std::fprintf(stderr, "stomp: %s\n", error.c_str());
        status = 2;
    }
    if (bot)
        bot->Stop(game);
    game.Close();
    backend.Close();
    return status;
}

int Windowed_Runner::Run_Script(const Command_Line& cmd)
{
    Sdl_Backend backend;
    Scenario_Runner::Window window;
    window.open = [&backend](int width, int height, std::string& error)
    {
        Window_Options options;
        options.width = width;
        options.height = height;
        options.vsync = false;       // frames are game time, not paced to the screen
        options.show_ads = false;    // ads answer as the script says, as they do headless
        options.keep_frames = true;  // scripts take screenshots
        options.fit_desktop = false; // the interface lays out for the script's screen size
        if (backend.Open(options, error))
            return true;
        error = "the window: " + error;
        return false;
    };
    window.process_events = [&backend] { return backend.Process_Events(); };
    // Drawing costs more than a game frame; a watcher needs no more than twenty pictures a
    // second, and a screenshot draws its own frame.
    double last_drawn = -1.0;
    // Paced: frame N is not over before N/60 s of the clock have passed since the first.
    const bool paced = cmd.real_time;
    const double start = backend.Seconds_Now();
    long frame = 0;
    window.render = [&backend, &last_drawn, paced, start, &frame](Engine& engine)
    {
        ++frame;
        if (paced)
        {
            const double due = start + static_cast<double>(frame) / 60.0;
            const double ahead = due - backend.Seconds_Now();
            if (ahead > 0.0)
                std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
        }
        const double now = backend.Seconds_Now();
        if (last_drawn >= 0.0 && now - last_drawn < 0.05)
            return;
        backend.Render_Frame(engine);
        last_drawn = backend.Seconds_Now();
    };
    window.screenshot = [&backend](const std::string& path, std::string& e)
    { return backend.Save_Screenshot(path, e); };
    window.draw_now = [&backend](Engine& engine) { backend.Render_Frame(engine); };
    const int status = Scenario_Runner::Run_File(cmd.script, cmd.game, &window);
    backend.Close();
    return status;
}
