#include "app/Headless_Runner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "app/Command_Line.h"
#include "app/Game_App.h"
#include "platform/util/Log.h"

namespace
{
std::atomic<bool> g_Interrupted{false};

void On_Signal(int)
{
    g_Interrupted = true;
}
} // namespace

int Headless_Runner::Run(const Command_Line& cmd)
{
    Game_App game(cmd.game);
    std::string error;
    if (!game.Start(error))
    {
        std::fprintf(stderr, "stomp: %s\n", error.c_str());
        return 2;
    }
    constexpr double k_Frame = 1.0 / 60.0;
    if (cmd.frames)
    {
        for (long i = 0; i < *cmd.frames; ++i)
            game.Run_Frame(k_Frame);
        game.Close();
        return 0;
    }

    std::signal(SIGINT, On_Signal);
    std::signal(SIGTERM, On_Signal);
    Log::Info("Running headless; Ctrl+C to stop");
    auto next = std::chrono::steady_clock::now();
    while (!g_Interrupted)
    {
        game.Run_Frame(k_Frame);
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    Log::Info("Stopped");
    game.Close();
    return 0;
}
