/*
 * Turns argv into a Command_Line in two passes. CLI11 first checks each option by itself and
 * writes most values straight into out. The code after the parse then fills in what was left out
 * and refuses options that do not go together. The order of these later steps matters: the content
 * folder is settled before the shipped remote document is looked for in it, and a script makes the
 * run headless before the screenshot and benchmark checks read that flag.
 */
#include "app/Command_Line.h"

#include "app/Game_App.h"

#include "platform/backend/Host.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <filesystem>

#ifndef STOMP_VERSION
#define STOMP_VERSION "0.1.0"
#endif

namespace
{
// The largest value of a 32-bit signed integer, so it fits a long even on platforms where long has
// 32 bits.
constexpr long Max_Frames = 2147483647; // a year and more at 60 frames a second
constexpr long Max_Levels = 1000000;

// A whole number from 1 to max, or nothing.
std::optional<long> Parse_Count(const std::string& text, long max)
{
    long value = 0;
    const char* end = text.data() + text.size();
    // from_chars reports through ec and does not throw. Empty text and a leading space or plus
    // sign are refused as invalid, and a number too big for a long as out of range. It stops at
    // the first character that is no digit, so "12x" gives 12 with ptr short of end, which the
    // next test turns down.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 1 || value > max)
        return std::nullopt;
    return value;
}

CLI::Validator Count_Check(long max)
{
    // CLI11 takes an empty string from a validator as a pass and other text as the error message.
    // With a max of 1000000, "0" gives "expected a whole number from 1 to 1000000, got '0'". The
    // lambda holds max by value because it runs long after this call has returned.
    return CLI::Validator(
        [max](std::string& text)
        {
            return Parse_Count(text, max)
                       ? std::string()
                       : "expected a whole number from 1 to " + std::to_string(max) + ", got '" + text + "'";
        },
        "INT in [1 - " + std::to_string(max) + "]");
}

// A file the game can read whole: a regular file within the size cap.
CLI::Validator File_Check()
{
    return CLI::Validator(
        [](std::string& path)
        {
            std::string problem;
            return Host::Check_File(path, problem) ? std::string() : path + ": " + problem;
        },
        "FILE");
}
} // namespace

std::optional<int> Command_Line::Parse(int argc, char** argv, Command_Line& out)
{
    CLI::App app{"Stomp City: a giant walker crosses the city one stomp at a time.", "stomp"};
    app.set_version_flag("--version", std::string("stomp ") + STOMP_VERSION);
    app.add_flag("--headless", out.headless, "Run without a window or sound");
    // Without --content the game looks beside itself, then in its install's share folder.
    out.game.content_dir.clear();
    app.add_option("--content", out.game.content_dir,
                   "Content folder (scenes, prefabs, settings; default: beside the program, or "
                   "<prefix>/share/stomp/content)");
    app.add_option("--save-dir", out.game.save_dir,
                   "Folder of the save data (default: the user's data folder)");
    app.add_option("--events-dir", out.game.events_dir,
                   "Folder of the analytics and attribution event files (default: the save folder)");
    uint32_t seed = 0;
    // The handle is kept because 0 is a valid seed: after the parse the option itself tells
    // whether it was given, which the value cannot. The clock below works the same way.
    auto* seed_opt = app.add_option("--seed", seed, "Seed of the shared random generator");
    int64_t clock = 0;
    auto* clock_opt = app.add_option("--clock", clock,
                                     "Start the game's clock at these UTC seconds; it then advances with the "
                                     "frames (a repeatable run)")
                          ->check(CLI::NonNegativeNumber);
    std::string remote;
    app.add_option("--remote-config", out.game.remote_config,
                   "Remote values: a JSON file or an http(s) address");
    // Read as text: a count past what a long holds must be refused, not wrapped or clamped.
    std::string frames;
    auto* frames_opt = app.add_option("--frames", frames, "Run this many frames, then exit")
                           ->check(Count_Check(Max_Frames))
                           ->type_name("INT");
    app.add_option("--script", out.script, "Run a scenario file (headless unless --window)")
        ->check(File_Check());
    app.add_flag("--window", out.window, "Run the --script scenario in the window, drawing every frame");
    app.add_flag("--real-time", out.real_time,
                 "With --window: pace the frames to the clock, to watch the scenario or record its sound");
    app.add_flag("--autoplay", out.autoplay, "Let the bot play");
    app.add_flag("--dev", out.game.development, "Development run: the keyboard's development aids answer");
    // The check runs on the text before CLI11 converts it to the int, and its limit is well inside
    // an int's range.
    app.add_option("--levels", out.levels, "Level attempts the bot plays (with --autoplay)")
        ->check(Count_Check(Max_Levels))
        ->capture_default_str();
    app.add_flag(
        "--bench-render", out.bench_render,
        "Draw a camera path through benchmark levels and print draw calls, GL calls and CPU ms per frame");
    app.add_flag("--validate", out.validate,
                 "Check every scene, prefab and list of the content folder, then exit");
    app.add_option("--screenshot", out.screenshot, "Write the last frame to this PNG file (needs --frames)");

    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must stand before the general one. There app.exit prints the text and gives 0; caught by the
    // last handler, they would end as errors with status 2.
    try
    {
        app.parse(argc, argv);
    }
    catch (const CLI::CallForHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::CallForAllHelp& e)
    {
        return app.exit(e);
    }
    catch (const CLI::CallForVersion& e)
    {
        return app.exit(e);
    }
    catch (const CLI::ParseError& e)
    {
        std::fprintf(stderr, "stomp: %s (see --help)\n", e.what());
        return 2;
    }
    // Copied only when the option was given, so that otherwise the default in Game_Options stays.
    if (*clock_opt)
        out.game.clock = clock;
    if (*seed_opt)
        out.game.seed = seed;
    // The optional needs no test here: the option's check has already accepted this same text with
    // the same limit.
    if (*frames_opt)
        out.frames = *Parse_Count(frames, Max_Frames);
    // A local document must be a file that can be read whole; an address is fetched later.
    if (const std::string& remote_config = out.game.remote_config; !remote_config.empty() &&
                                                                   remote_config.rfind("http://", 0) != 0 &&
                                                                   remote_config.rfind("https://", 0) != 0)
    {
        // Searching backwards from position 0 can match only at the start, so the condition above
        // is a prefix test, and addresses never reach this file check.
        std::string problem;
        if (!Host::Check_File(remote_config, problem))
        {
            std::fprintf(stderr, "stomp: --remote-config: %s: %s\n", remote_config.c_str(), problem.c_str());
            return 2;
        }
    }
    // The field was cleared before the parse, so it is empty here unless --content named a folder.
    if (out.game.content_dir.empty())
    {
        std::string error;
        out.game.content_dir = Game_App::Find_Content_Dir(error);
        if (out.game.content_dir.empty())
        {
            std::fprintf(stderr, "stomp: %s\n", error.c_str());
            return 2;
        }
    }
    if (out.window && out.script.empty())
    {
        std::fprintf(stderr, "stomp: --window goes with --script FILE\n");
        return 2;
    }
    // The test above has already tied --window to a script, so asking for --window here demands
    // both.
    if (out.real_time && !out.window)
    {
        std::fprintf(stderr, "stomp: --real-time goes with --script FILE --window\n");
        return 2;
    }
    if (out.window && out.headless)
    {
        std::fprintf(stderr, "stomp: --window and --headless exclude each other\n");
        return 2;
    }
    // This has to come before the screenshot test below, so that --script with --screenshot but no
    // --window is refused for having no window to draw in.
    if (!out.script.empty() && !out.window)
        out.headless = true;
    // Without --remote-config the publisher's service answers with the document shipped in the
    // content; a scenario sees only its own remote values.
    if (out.game.remote_config.empty() && out.script.empty())
    {
        // With an error code the file test does not throw; a folder without the document leaves
        // remote_config empty.
        std::error_code ec;
        const auto shipped = std::filesystem::path(out.game.content_dir) / "remote_config.json";
        if (std::filesystem::is_regular_file(shipped, ec))
            out.game.remote_config = shipped.string();
    }
    if (!out.screenshot.empty() && !out.frames)
    {
        std::fprintf(stderr, "stomp: --screenshot needs --frames N\n");
        return 2;
    }
    if (!out.screenshot.empty() && out.headless)
    {
        std::fprintf(stderr, "stomp: --screenshot needs the window; drop --headless\n");
        return 2;
    }
    // The script is tested by itself because a script run with --window is not headless and would
    // pass the first condition.
    if (out.bench_render && (out.headless || out.autoplay || !out.script.empty() || !out.screenshot.empty()))
    {
        std::fprintf(
            stderr,
            "stomp: --bench-render draws in the window and takes only --frames, --content and --seed\n");
        return 2;
    }
    return std::nullopt;
}
