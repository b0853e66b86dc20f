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

#ifdef __EMSCRIPTEN__
#include "platform/backend/web/Web_Page.h"

#include <emscripten/emscripten.h>
#endif

namespace
{
// One run in the window, a frame at a time: a desktop loops over Step, a browser calls it from
// its animation frames (it must not be kept waiting in a loop of ours).
class Window_Run
{
public:
    explicit Window_Run(const Command_Line& cmd) : m_Cmd(cmd) {}

    // 0 once the game runs; otherwise the exit status, with the error printed.
    int Open()
    {
        std::string error;
        Window_Options window;
        window.keep_frames = !m_Cmd.screenshot.empty();
        if (!m_Backend.Open(window, error))
        {
            std::fprintf(stderr, "stomp: %s\n", error.c_str());
            return 2;
        }
        Game_Options options = m_Cmd.game;
        options.open_urls = !m_Cmd.frames; // a recorded run never opens a browser
        options.check_connectivity = !m_Cmd.frames;
        m_Game = std::make_unique<Game_App>(options);
        if (!m_Game->Start(error))
        {
            if (Log::Is_Quiet()) // otherwise the log has shown it already
                std::fprintf(stderr, "stomp: %s\n", error.c_str());
            m_Backend.Close();
            return 2;
        }
        m_Backend.Set_Back_Handler([this] { Back(); });
        m_Backend.Set_Background_Handler(
            [this](bool background)
            {
                if (background)
                {
                    m_Game->Enter_Background();
#ifdef __EMSCRIPTEN__
                    // The page may be closed for good now: the save goes to its storage at once.
                    Web_Page::Keep_Save(&m_Game->Get_Engine().Store());
#endif
                }
                else
                    m_Game->Enter_Foreground();
            });
        if (m_Cmd.autoplay)
        {
            m_Bot = std::make_unique<Autoplay_Bot>(m_Input, m_Cmd.game.seed.value_or(1));
#ifdef __EMSCRIPTEN__
            // A page has no terminal: its console shows what the bot did.
            m_Bot->On_Attempt_End = [this](const Autoplay_Bot::Attempt& a)
            { std::printf("%s\n", Autoplay_Bot::Attempt_Line(m_Bot->Attempts_Ended(), a).c_str()); };
#endif
        }
        m_Last = m_Backend.Seconds_Now();
        return 0;
    }

    // False once the run is over (the window closed, or the counted frames are done).
    bool Step()
    {
        if (!m_Backend.Process_Events())
            return false;
        const bool fixed_frames = m_Cmd.frames.has_value();
        if (m_Backend.Is_In_Background() && !fixed_frames)
        {
            // Nothing to draw or play until the app is back; the clock must not jump then. (A
            // browser calls no frames meanwhile, and waiting there would hold the page still.)
#ifndef __EMSCRIPTEN__
            m_Backend.Wait_For_Events(50);
#endif
            m_Last = m_Backend.Seconds_Now();
            return true;
        }
        const double now = m_Backend.Seconds_Now();
        // A counted run is a recording: every frame is 1/60 s whatever the machine does.
        const double dt = fixed_frames ? 1.0 / 60.0 : std::clamp(now - m_Last, 0.0, 0.1);
        m_Last = now;
        if (m_Bot)
            m_Bot->Frame(*m_Game);
        m_Game->Run_Frame(dt);
        m_Backend.Render_Frame(m_Game->Get_Engine());
#ifdef __EMSCRIPTEN__
        Web_Page::Keep_Save_If_Written(m_Game->Get_Engine().Store());
#endif
        ++m_Frame;
        return !(fixed_frames && m_Frame >= *m_Cmd.frames);
    }

    int Finish()
    {
        int status = 0;
        std::string error;
        if (!m_Cmd.screenshot.empty() && !m_Backend.Save_Screenshot(m_Cmd.screenshot, error))
        {
            std::fprintf(stderr, "stomp: %s\n", error.c_str());
            status = 2;
        }
        if (m_Bot)
            m_Bot->Stop(*m_Game);
        m_Game->Close();
#ifdef __EMSCRIPTEN__
        Web_Page::Keep_Save(nullptr); // the store has closed, its file is whole
#endif
        m_Backend.Close();
        return status;
    }

    void Back()
    {
        if (m_Game && m_Game->Is_Running())
            Back_Button::Close_Topmost(m_Game->Get_Engine());
    }

private:
    Command_Line m_Cmd;
    Sdl_Backend m_Backend;
    std::unique_ptr<Game_App> m_Game;
    Scenario_Input m_Input;
    std::unique_ptr<Autoplay_Bot> m_Bot;
    double m_Last = 0.0;
    long m_Frame = 0;
};

#ifdef __EMSCRIPTEN__
Window_Run* g_Run = nullptr;

void Browser_Frame(void*)
{
    if (!g_Run || g_Run->Step())
        return;
    emscripten_cancel_main_loop();
    const int status = g_Run->Finish();
    delete g_Run;
    g_Run = nullptr;
    std::printf("stomp: the run ended with status %d\n", status);
    std::fflush(stdout);
}
#endif
} // namespace

#ifdef __EMSCRIPTEN__
// The page's Back (the browser's back button or gesture) closes the topmost window, as Escape does.
extern "C" EMSCRIPTEN_KEEPALIVE void stomp_web_back()
{
    if (g_Run)
        g_Run->Back();
}
#endif

int Windowed_Runner::Run(const Command_Line& cmd)
{
#ifdef __EMSCRIPTEN__
    // The browser runs the frames; main returns to it at once and the run lives on (the
    // runtime stays after main).
    g_Run = new Window_Run(cmd);
    if (const int status = g_Run->Open(); status != 0)
    {
        delete g_Run;
        g_Run = nullptr;
        return status;
    }
    emscripten_set_main_loop_arg(Browser_Frame, nullptr, 0, 0);
    return 0;
#else
    Window_Run run(cmd);
    if (const int status = run.Open(); status != 0)
        return status;
    while (run.Step())
    {
    }
    return run.Finish();
#endif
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
    window.process_events = [&backend]
    {
#ifdef STOMP_WEB_ASYNCIFY
        // The script's loops stand still here while the browser shows the frame and takes input.
        emscripten_sleep(0);
#endif
        return backend.Process_Events();
    };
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
    window.draw_now = [&backend](Engine& engine)
    {
        backend.Finish_Item_Icons(engine);
        backend.Render_Frame(engine);
    };
    const int status = Scenario_Runner::Run_File(cmd.script, cmd.game, &window);
    backend.Close();
    return status;
}
