#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/Audio_Clip.h"
#include "platform/backend/common/Sound_Synth.h"

namespace fs = std::filesystem;

// The game in the window, its mix recorded by SDL's file audio driver: a player hears the level's
// music, and hears nothing once the music is switched off in the settings.
namespace
{
#ifdef STOMP_TEST_WINDOW
constexpr int k_Rate = 44100; // what the game opens the device with, stereo 16-bit

// A level starts; six seconds of music (a loaded machine may take a second or two to make the
// track); the player opens the settings, switches the music off once they are open and closes
// them; two and a half seconds more.
const char* const k_Script = R"({
  "seed": 3,
  "clock": 1767225600,
  "steps": [
    {"until": "level_ready", "timeout": 10},
    {"dump": ["Level_Control.Level_Music"]},
    {"wait": 6},
    {"click": "UI/Game_Screen/Settings_Button"},
    {"wait": 0.4},
    {"click": "UI/Settings_Popup/Card/Music_Row/Music_Switch"},
    {"click": "UI/Settings_Popup/Card/Close_Button"},
    {"wait": 2.5},
    {"dump": ["Audio_Control.Audio_Layers.1", "Audio_Control.Audio_Layer_States", "store:Settings_Music_On"]}
  ]
})";

// The run's folder, gone when the test ends however it ends.
struct Scratch_Dir
{
    fs::path path;
    explicit Scratch_Dir(fs::path p) : path(std::move(p))
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Scratch_Dir()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string Quoted(const fs::path& p)
{
    return "'" + p.string() + "'";
}

// How much of the recording is the track itself, sample for sample (the mixer adds a lone channel
// at full volume unchanged), looping, in frames: the stretches of a tenth of a second or more,
// added up. A loaded machine may interrupt the track (a late frame, a sound of the interface), so
// the stretches are counted wherever they fall rather than asked to be one.
size_t Matched_Frames(const std::vector<int16_t>& mix, const std::vector<int16_t>& track)
{
    const size_t n = track.size();
    const size_t k_Stretch = k_Rate / 10;
    size_t matched = 0;
    for (size_t p = 0; p + 64 < mix.size();)
    {
        size_t best = 0;
        if (std::abs(static_cast<int>(mix[p])) >= 300) // quieter samples are too common to place
            for (size_t k = 0; k < n; ++k)
            {
                if (track[k] != mix[p])
                    continue;
                size_t len = 0;
                while (p + len < mix.size() && std::abs(mix[p + len] - track[(k + len) % n]) <= 1)
                    ++len;
                best = std::max(best, len);
                if (len > 64)
                    break; // placed
            }
        if (best >= k_Stretch)
        {
            matched += best;
            p += best;
        }
        else
            p += 2048;
    }
    return matched;
}
#endif
} // namespace

TEST(Music_Heard_Test, The_Level_Music_Plays_In_The_Mix_And_Stops_Sounding_When_Switched_Off)
{
#ifndef STOMP_TEST_WINDOW
    GTEST_SKIP() << "the program is built without the window";
#else
    const Scratch_Dir scratch(fs::temp_directory_path() /
                              ("stomp_music_heard_" + std::to_string(::getpid())));
    const fs::path& dir = scratch.path;
    std::ofstream(dir / "music.json") << k_Script;
    const std::string command =
        "cd " + Quoted(dir) + " && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Quoted(dir / "mix.raw") +
        " LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s '-screen 0 1280x1024x24' " +
        Quoted(fs::path(STOMP_BINARY_DIR) / "stomp") +
        " --script music.json --window --real-time --content " + Quoted(STOMP_CONTENT_DIR) + " --save-dir " +
        Quoted(dir / "save") + " >out.txt 2>err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::vector<nlohmann::json> lines;
    std::ifstream out(dir / "out.txt");
    for (std::string line; std::getline(out, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    const std::string music = lines[0]["values"]["Level_Control.Level_Music"];
    // Switched off, the track stays on its layer, muted: silence is the mute, not a stop.
    const nlohmann::json after = lines[1]["values"];
    EXPECT_EQ(after["Audio_Control.Audio_Layer_States"], nlohmann::json::array({1, 0}));
    EXPECT_EQ(after["store:Settings_Music_On"], 0);
    ASSERT_EQ(after["Audio_Control.Audio_Layers.1"].size(), 1u);
    EXPECT_EQ(fs::path(after["Audio_Control.Audio_Layers.1"][0].get<std::string>()).filename(), music);

    Audio_Clip::Clear();
    ASSERT_TRUE(Audio_Clip::Load_Content(STOMP_CONTENT_DIR));
    const Audio_Clip* clip = Audio_Clip::Find(music);
    ASSERT_TRUE(clip && clip->Is_Music()) << music;
    const std::vector<int16_t> track = Sound_Synth::Synthesize(clip->Recipe, k_Rate).Samples;

    std::ifstream raw(dir / "mix.raw", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    std::vector<int16_t> left(bytes.size() / 4);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[i * 4]) |
                                       (static_cast<uint8_t>(bytes[i * 4 + 1]) << 8));
    ASSERT_GT(left.size(), static_cast<size_t>(3 * k_Rate)) << "the recording is shorter than the run";

    // The music layer's signal: a second at least of the level's own track.
    EXPECT_GE(Matched_Frames(left, track), static_cast<size_t>(k_Rate)) << music << " is not in the mix";
    // Switched off: the mix ends in silence, over a second of it.
    size_t last_sound = 0;
    for (size_t i = 0; i < left.size(); ++i)
        if (std::abs(static_cast<int>(left[i])) > 2)
            last_sound = i;
    EXPECT_GT(last_sound, static_cast<size_t>(k_Rate)) << "nothing was heard";
    EXPECT_GE(left.size() - last_sound, static_cast<size_t>(k_Rate)) << "the music still sounds when off";
#endif
}
