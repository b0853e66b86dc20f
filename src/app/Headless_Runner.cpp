/*
 * Drives a game without a window in frames of a sixtieth of a second, in one of three ways: a bot
 * playing a number of attempts, a given count of frames, or a loop paced by the real clock. The
 * signal handler only raises a flag, which the loops read between frames, so an interrupted run
 * still closes the game normally. A bot run prints a line per attempt and a JSON total to standard
 * output. The exit status is 2 when the game cannot start, 1 when a bot run stops short or loses a
 * save, and 0 otherwise.
 */
#include "app/Headless_Runner.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/Autoplay_Bot.h"
#include "app/Command_Line.h"
#include "app/Game_App.h"
#include "app/Scenario_Input.h"
#include "core/GDG.h"
#include "core/Game_Events.h"
#include "platform/external/Ad_Request.h"
#include "platform/external/Services.h"
#include "platform/external/Stand_In_Ad_Service.h"
#include "platform/scene/Engine.h"
#include "platform/util/Log.h"
#include "progression/Game_Control.h"
#include "shop/Shop_Control.h"
#include "shop/Shop_Item.h"

namespace
{
std::atomic<bool> g_Interrupted{false};

// Does nothing but set the atomic flag, since little else may be done inside a signal handler;
// printing and closing wait for the main flow.
void On_Signal(int)
{
    g_Interrupted = true;
}

constexpr double k_Frame = 1.0 / 60.0;

int Run_Autoplay(const Command_Line& cmd, Game_App& game)
{
    Scenario_Input input;
    // Without a seed the bot uses 1, while Game_App seeds the shared generator from the time, so
    // two such runs can still differ.
    Autoplay_Bot bot(input, cmd.game.seed.value_or(1));
    struct Totals
    {
        int completed = 0, failed = 0, revives = 0, fevers = 0;
    } totals;
    // What the wallet went through, for the economy's tables: coins spent in the run, and the
    // interstitials asked of the ad service during each attempt.
    long coins_spent = 0;
    Subscription spent_listener = Game_Events::Subscribe(
        [&](std::string_view e)
        {
            constexpr std::string_view k_Spent = "coins_spent:";
            // An event "coins_spent:250" adds 250. The rest is copied into a string because strtol
            // needs a terminated text, which a string_view does not promise.
            if (e.substr(0, k_Spent.size()) == k_Spent)
                coins_spent += std::strtol(std::string(e.substr(k_Spent.size())).c_str(), nullptr, 10);
        });
    bot.On_Attempt_End = [&](const Autoplay_Bot::Attempt& a)
    {
        // A street left for a trip is neither.
        totals.completed += a.outcome == "completed";
        totals.failed += a.outcome == "failed";
        totals.revives += a.revives;
        totals.fevers += a.fever;
        int interstitials = 0;
        // Requests are collected at the end of each attempt, so this count covers one attempt,
        // whereas coins_spent keeps growing over the whole run.
        for (const Ad_Request& r : Services::Stand_In_Ads().Take_Requests())
            interstitials += r.Kind == "interstitial";
        int owned = 0, catalogue = 0;
        if (const Shop_Control* shop = GDG::Shop_Control.Get())
            for (const auto& ref : shop->Shop_Items)
                if (const Shop_Item* item = ref.Get())
                {
                    ++catalogue;
                    owned += item->State == Shop_Item::e_Item_State::Owned ||
                             item->State == Shop_Item::e_Item_State::In_Use;
                }
        const Game_Control* gc = GDG::Game_Control.Get();
        std::printf("%s interstitials=%d held=%d spent=%ld tickets_held=%d owned=%d/%d\n",
                    Autoplay_Bot::Attempt_Line(bot.Attempts_Ended(), a).c_str(), interstitials,
                    gc ? gc->Coins : 0, coins_spent, gc ? gc->Tickets : 0, owned, catalogue);
        std::fflush(stdout);
    };
    auto wall_start = std::chrono::steady_clock::now();
    // Minus one means the wallet has not been read yet. It is read before the bot's first move
    // with a Game_Control present, so the totals count from there.
    int start_coins = -1, start_tickets = 0;
    // A level that the bot cannot finish in ten minutes of game time stops the run.
    const long max_frames = long(cmd.levels) * 60L * 600L;
    long frame = 0;
    // The frame budget is shared by the run: three levels give 108000 frames, or thirty minutes of
    // game time, and time saved on a quick attempt is left for a slow one.
    for (; frame < max_frames && bot.Attempts_Ended() < cmd.levels && !g_Interrupted; ++frame)
    {
        if (Game_Control* gc = GDG::Game_Control.Get(); gc && gc->Level_Loading_Stopped)
            break; // no level can load: waiting longer changes nothing
        if (start_coins < 0)
            if (Game_Control* gc = GDG::Game_Control.Get())
            {
                start_coins = gc->Coins;
                start_tickets = gc->Tickets;
            }
        bot.Frame(game);
        game.Run_Frame(k_Frame);
    }
    bot.Stop(game);
    // The listener and the attempt callback hold references to locals of this function, so
    // listening ends before those go.
    spent_listener.Cancel();
    Game_Control* gc = GDG::Game_Control.Get();
    // This is the net change: 500 earned and 300 spent shows as 200, while the attempt lines carry
    // the spending itself.
    int coins = gc && start_coins >= 0 ? gc->Coins - start_coins : 0;
    int tickets = gc ? gc->Tickets - start_tickets : 0;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    std::printf("{\"levels\":%d,\"completed\":%d,\"failed\":%d,\"revives\":%d,\"fevers\":%d,\"coins\":%d,"
                "\"tickets\":%d,\"items_bought\":%d,\"game_seconds\":%.2f,\"wall_seconds\":%.3f}\n",
                bot.Attempts_Ended(), totals.completed, totals.failed, totals.revives, totals.fevers, coins,
                tickets, bot.Items_Bought(), game.Get_Engine().Game_Time(), wall);
    std::fflush(stdout);
    // Tested before the attempt count, because a stopped load also leaves attempts missing and
    // would otherwise be reported as a stuck bot.
    if (gc && gc->Level_Loading_Stopped)
    {
        std::fprintf(stderr, "stomp: the bot stopped after %d of %d attempts: %s\n", bot.Attempts_Ended(),
                     cmd.levels, gc->Level_Load_Error.c_str());
        return 1;
    }
    // An interrupted run may fall short of its attempts without counting as a failure.
    if (bot.Attempts_Ended() < cmd.levels && !g_Interrupted)
    {
        std::fprintf(stderr, "stomp: the bot got stuck after %d of %d attempts\n", bot.Attempts_Ended(),
                     cmd.levels);
        return 1;
    }
    return 0;
}
} // namespace

int Headless_Runner::Run(const Command_Line& cmd)
{
    if (cmd.autoplay)
        Log::Set_Quiet(true); // the attempt lines are the output
    Game_App game(cmd.game);
    std::string error;
    if (!game.Start(error))
    {
        if (Log::Is_Quiet()) // otherwise the log has shown it already
            std::fprintf(stderr, "stomp: %s\n", error.c_str());
        return 2;
    }
    // From here Ctrl+C or a termination request ends the loop in use and lets Close run, so the
    // main save is written.
    std::signal(SIGINT, On_Signal);
    std::signal(SIGTERM, On_Signal);
    int status = 0;
    if (cmd.autoplay)
        status = Run_Autoplay(cmd, game);
    else if (cmd.frames)
    {
        for (long i = 0; i < *cmd.frames && !g_Interrupted; ++i)
            game.Run_Frame(k_Frame);
    }
    else
    {
        Log::Info("Running headless; Ctrl+C to stop");
        auto next = std::chrono::steady_clock::now();
        while (!g_Interrupted)
        {
            game.Run_Frame(k_Frame);
            // The wake-up times form a fixed schedule instead of a pause after each frame: when a
            // frame takes 20 ms, the next wait shrinks to make up for it. The game still advances
            // by k_Frame each time, however late the loop is.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        Log::Info("Stopped");
    }
    // Closed before the failures are counted, so a failed save made on quitting is included;
    // Game_App keeps the number after the engine has gone.
    game.Close();
    // A bot run stands for a player's session: one whose progress did not reach the save failed.
    if (const int failed = game.Failed_Saves(); cmd.autoplay && failed > 0 && status == 0)
    {
        std::fprintf(stderr, "stomp: %d save%s did not reach %s\n", failed, failed == 1 ? "" : "s",
                     (std::filesystem::path(game.Save_Dir()) / "save.db").c_str());
        status = 1;
    }
    return status;
}
