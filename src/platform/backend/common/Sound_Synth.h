#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The game's sounds made from nothing at start-up: thumps for stomps, chimes for coins, clicks
// for menus, short loops for music. The voice is chosen from the sound's name, so a name a level
// designer invents still gets a fitting sound. Same name and rate, same samples.
class Sound_Synth
{
public:
    enum class e_Voice
    {
        Thump,
        Crush,
        Coin,
        Coin_Shower,
        Click,
        Purchase,
        Unlock,
        Applause,
        Fail,
        Airplane,
        Sprinkle,
        Bell,
        Splash,
        Music,
        Fever_Music,
        Blip
    };

    struct Clip
    {
        int Sample_Rate = 44100;
        std::vector<int16_t> Samples; // mono
        bool Loop = false;            // whole bars: plays seamlessly on repeat
    };

    // The names the game itself plays, the levels' music included; level data may add more.
    static const std::vector<std::string>& Game_Sound_Names();

    static e_Voice Voice_For(std::string_view name);
    static Clip Synthesize(std::string_view name, int sample_rate = 44100);
    static Clip Synthesize(e_Voice voice, uint32_t seed, int sample_rate = 44100);
};
