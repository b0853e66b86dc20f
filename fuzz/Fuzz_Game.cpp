#include "Fuzz_Game.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Game_App.h"
#include "platform/util/Log.h"

namespace
{
std::unique_ptr<Game_App> g_App;
} // namespace

void Fuzz_Game::Start()
{
    if (g_App)
        return;
    Log::Set_Quiet(true); // every bad input is logged; the fuzzer's own output is what matters
    Game_Options options;
    options.content_dir = STOMP_CONTENT_DIR;
    options.save_dir =
        (std::filesystem::temp_directory_path() / ("stomp_fuzz_" + std::to_string(::getpid()))).string();
    options.seed = 1;
    options.clock = 1767225600;
    g_App = std::make_unique<Game_App>(options);
    std::string error;
    if (!g_App->Start(error))
    {
        std::fprintf(stderr, "fuzz: the game does not start: %s\n", error.c_str());
        std::abort();
    }
    // The loader's first steps hand every controller its record; let them run before fuzzing.
    for (int i = 0; i < 180; ++i)
        g_App->Run_Frame(1.0 / 60.0);
    std::atexit(
        []
        {
            const std::string dir = g_App->Save_Dir();
            g_App->Close();
            g_App.reset();
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
}

void Fuzz_Game::Check(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}
