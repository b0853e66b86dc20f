/*
 * Program entry: registers the game's types, parses the command line and hands it to the first
 * runner whose option matches, whose result becomes the exit status. The order of the tests
 * decides which option wins when several are given.
 */
#include <cstdio>

#include "app/Command_Line.h"
#include "app/Content_Validator.h"
#include "app/Game_App.h"
#include "app/Headless_Runner.h"
#include "app/Layout_Check.h"
#include "app/Scenario_Runner.h"

#ifdef STOMP_HAVE_SDL
#ifndef __EMSCRIPTEN__
#include "app/Render_Bench_Runner.h"
#endif
#include "app/Windowed_Runner.h"
#endif

int main(int argc, char** argv)
{
    Game_App::Register_Types();
    Command_Line cmd;
    if (auto status = Command_Line::Parse(argc, argv, cmd))
        return *status;

    if (cmd.validate)
    {
        // Both checks run even when the first fails, so one run reports on both. The content
        // status takes precedence: content 0 and layout 2 exit with 2.
        const int content = Content_Validator::Run(cmd.game.content_dir);
        const int layout = Layout_Check::Run(cmd.game.content_dir);
        return content != 0 ? content : layout;
    }
    // A script meant for a window passes this test and reaches Run_Script below, unless headless
    // is set too.
    if (!cmd.script.empty() && !cmd.window)
        return Scenario_Runner::Run_File(cmd.script, cmd.game);
    if (cmd.headless)
        return Headless_Runner::Run(cmd);
#ifdef STOMP_HAVE_SDL
    if (cmd.window)
        return Windowed_Runner::Run_Script(cmd);
    if (cmd.bench_render)
    {
#ifdef __EMSCRIPTEN__
        // Its GL call counter hooks the desktop's GL loader, which a browser has not.
        std::fprintf(stderr, "stomp: the web build has no --bench-render\n");
        return 2;
#else
        return Render_Bench_Runner::Run(cmd);
#endif
    }
    return Windowed_Runner::Run(cmd);
#else
    std::fprintf(stderr, "stomp: this build has no window; run with --headless\n");
    return 2;
#endif
}
