#include "platform/backend/common/Sound_Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Largest distance from zero, or 0 for an empty clip. Samples are widened first because -32768 has
// no positive counterpart in 16 bits.
int Peak(const Sound_Synth::Clip& c)
{
    int peak = 0;
    for (int16_t s : c.Samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}
} // namespace

TEST(Sound_Synth, Every_Game_Sound_Is_Audible_Short_And_Unclipped)
{
    // The names come from the synth's own list, so a sound added there is checked here without a
    // change.
    for (const std::string& name : Sound_Synth::Game_Sound_Names())
    {
        Sound_Synth::Clip c = Sound_Synth::Synthesize(name, 22050);
        ASSERT_FALSE(c.Samples.empty()) << name;
        EXPECT_EQ(c.Sample_Rate, 22050) << name;
        // Samples divided by rate: 2205 samples at 22050 last 0.1 s.
        const float seconds = static_cast<float>(c.Samples.size()) / c.Sample_Rate;
        EXPECT_GT(seconds, 0.02f) << name;
        EXPECT_LT(seconds, 6.0f) << name;
        // Loud enough to hear, with headroom for several sounds at once.
        EXPECT_GT(Peak(c), 32767 / 3) << name;
        // The peak must lie between 10922 and 29490 out of 32767.
        EXPECT_LT(Peak(c), 32767 * 9 / 10) << name;
    }
}

TEST(Sound_Synth, Names_Pick_Fitting_Voices)
{
    using V = Sound_Synth::e_Voice;
    // Several names hold two telling words, and these rows fix which one wins: Crush_Coin is a
    // coin and not a crush, and Coin_Collect is a shower and not a single coin.
    const std::pair<const char*, V> cases[] = {
        {"Foot_Step", V::Thump},
        {"Crush_01", V::Crush},
        {"Crush_Coin", V::Coin},
        {"Small_Coin", V::Coin},
        {"Coin_Collect", V::Coin_Shower},
        {"Menu_Click", V::Click},
        {"Buy_Item", V::Purchase},
        {"New_Item", V::Unlock},
        {"Applause_01", V::Applause},
        {"Fail", V::Fail},
        {"Airplane_02", V::Airplane},
        {"Sprinkle_02", V::Sprinkle},
        {"Bell_01", V::Bell},
        {"Splash_01", V::Splash},
        {"FeverMode_Music", V::Fever_Music},
        {"Level_Music_03", V::Music},
        {"city_theme", V::Music},
        {"Car_Crash_02", V::Crush},
        {"Whatever", V::Blip},
    };
    for (auto& [name, voice] : cases)
        EXPECT_EQ(Sound_Synth::Voice_For(name), voice) << name;
}

TEST(Sound_Synth, Music_Loops_Over_Whole_Beats_Without_A_Click)
{
    for (const char* name : {"FeverMode_Music", "Level_Music_01"})
    {
        Sound_Synth::Clip c = Sound_Synth::Synthesize(name, 44100);
        ASSERT_TRUE(c.Loop) << name;
        const float seconds = static_cast<float>(c.Samples.size()) / c.Sample_Rate;
        EXPECT_GT(seconds, 2.0f) << name;
        // The seam: the last samples run into the first without a jump.
        EXPECT_LT(std::abs(c.Samples.back() - c.Samples.front()), 800) << name;
        // Together with the check above, this keeps both ends near silence; 800 is about 2.4
        // percent of full scale.
        EXPECT_LT(std::abs(static_cast<int>(c.Samples.back())), 800) << name;
    }
    EXPECT_FALSE(Sound_Synth::Synthesize("Foot_Step").Loop);
}

TEST(Sound_Synth, Same_Name_Same_Samples_And_Names_Vary_Within_A_Voice)
{
    auto a = Sound_Synth::Synthesize("Crush_01", 22050);
    auto b = Sound_Synth::Synthesize("Crush_01", 22050);
    auto c = Sound_Synth::Synthesize("Crush_02", 22050);
    EXPECT_EQ(a.Samples, b.Samples);
    // Both names select the crush voice, so the difference must come from the rest of the name.
    EXPECT_NE(a.Samples, c.Samples);
}

namespace
{
// What an ear tells apart: how bright a sound is (zero crossings a second), how much of it
// comes after its first 0.3 s, and when it is loudest.
struct Character
{
    double brightness = 0, late = 0, peak_at = 0;
};

Character Listen(const Sound_Synth::Clip& c)
{
    Character out;
    double energy = 0, late = 0;
    int peak = 0;
    size_t crossings = 0;
    for (size_t i = 0; i < c.Samples.size(); ++i)
    {
        const double x = c.Samples[i] / 32768.0;
        energy += x * x;
        if (i > static_cast<size_t>(0.3 * c.Sample_Rate))
            late += x * x;
        if (i > 0 && (c.Samples[i] >= 0) != (c.Samples[i - 1] >= 0))
            ++crossings;
        if (std::abs(static_cast<int>(c.Samples[i])) > peak)
            peak = std::abs(static_cast<int>(c.Samples[i])),
            out.peak_at = static_cast<double>(i) / c.Sample_Rate;
    }
    const double seconds = static_cast<double>(c.Samples.size()) / c.Sample_Rate;
    out.brightness = static_cast<double>(crossings) / seconds;
    out.late = late / energy;
    return out;
}

Sound_Synth::Clip Crush_Of(const char* voice, uint32_t seed = 7, float pitch = 1.0f)
{
    Sound_Synth::Recipe r;
    EXPECT_TRUE(Sound_Synth::Voice_Named(voice, r.Voice)) << voice;
    r.Seed = seed;
    r.Pitch = pitch;
    return Sound_Synth::Synthesize(r, 22050);
}
} // namespace

// Props break with the sound of what they are made of, and no two materials sound alike.
TEST(Sound_Synth, Each_Material_Of_A_Prop_Breaks_With_A_Sound_Of_Its_Own)
{
    const char* kinds[] = {"Car", "House", "Metal", "Wood", "Glass", "Plastic", "Stone", "Fall"};
    std::map<std::string, Character> heard;
    for (const char* k : kinds)
    {
        heard[k] = Listen(Crush_Of(k));
        EXPECT_LT(heard[k].late, 0.99) << k;
    }
    for (const char* k : kinds)
    {
        if (std::string(k) != "Glass")
        {
            EXPECT_GT(heard["Glass"].brightness, 1.5 * heard[k].brightness)
                << "glass shatters brighter than " << k;
        }
    }
    for (const char* k : kinds)
    {
        if (std::string(k) != "Fall")
        {
            EXPECT_LT(heard[k].peak_at, 0.12) << k << " breaks at the touch";
        }
    }
    EXPECT_GT(heard["Fall"].peak_at, 0.3) << "a fall swells into its landing";
    EXPECT_GT(heard["House"].late, heard["Car"].late * 3) << "a house keeps rumbling";
    EXPECT_GT(heard["Metal"].late, 0.05) << "metal rings on";
    EXPECT_LT(heard["Wood"].late, 0.02) << "wood is over in a crack";
    EXPECT_LT(heard["Plastic"].late, 0.02);
    // Any two differ by a good margin in at least one way.
    for (const char* a : kinds)
        for (const char* b : kinds)
        {
            if (std::string(a) >= b)
                continue;
            const Character& x = heard[a];
            const Character& y = heard[b];
            auto apart = [](double u, double v, double floor)
            { return std::max(u, v) + floor > 1.4 * (std::min(u, v) + floor); };
            EXPECT_TRUE(apart(x.brightness, y.brightness, 100) || apart(x.late, y.late, 0.02) ||
                        apart(x.peak_at, y.peak_at, 0.01))
                << a << " and " << b << " sound alike";
        }
    // Within a kind: another seed is another crash, a lower pitch a bigger, longer one.
    EXPECT_NE(Crush_Of("Car", 1).Samples, Crush_Of("Car", 2).Samples);
    const Sound_Synth::Clip truck = Crush_Of("Car", 7, 0.75f);
    EXPECT_GT(truck.Samples.size(), Crush_Of("Car").Samples.size());
    EXPECT_LT(Listen(truck).brightness, heard["Car"].brightness);
}

// The length the game counts for a sound is the length the synthesizer makes.
TEST(Sound_Synth, Seconds_Is_The_Length_Of_What_Is_Made)
{
    const std::string names = Sound_Synth::Voice_Names();
    std::stringstream list(names);
    for (std::string name; std::getline(list, name, ',');)
    {
        name.erase(0, name.find_first_not_of(' '));
        for (float pitch : {1.0f, 0.8f, 1.3f})
        {
            Sound_Synth::Recipe r;
            ASSERT_TRUE(Sound_Synth::Voice_Named(name, r.Voice)) << name;
            r.Pitch = pitch;
            r.Music.Bars = 2;
            const Sound_Synth::Clip c = Sound_Synth::Synthesize(r, 22050);
            EXPECT_NEAR(Sound_Synth::Seconds(r), static_cast<double>(c.Samples.size()) / 22050, 0.01)
                << name << " at pitch " << pitch;
            if (Sound_Synth::Is_Music(r.Voice))
                break; // a track keeps its tempo whatever the pitch
        }
    }
}

// A track is whole bars at its tempo, made of drums, bass, chords and a tune; each groove and
// each seed gives another track of the same length.
TEST(Sound_Synth, A_Track_Is_Whole_Bars_At_Its_Tempo_And_Each_Recipe_Sounds_Its_Own)
{
    using G = Sound_Synth::e_Groove;
    std::vector<std::vector<int16_t>> made;
    for (G groove : {G::Pop, G::Disco, G::Shuffle, G::Bounce, G::Half_Time})
        for (uint32_t seed : {1u, 2u})
        {
            Sound_Synth::Recipe r;
            r.Voice = Sound_Synth::e_Voice::Music;
            r.Music.Tempo = 120.0f;
            r.Music.Bars = 4;
            r.Music.Groove = groove;
            r.Music.Seed = seed;
            const Sound_Synth::Clip c = Sound_Synth::Synthesize(r, 22050);
            // 120 beats a minute: a sixteenth of 0.125 s, 2756 samples at 22050 Hz.
            EXPECT_EQ(c.Samples.size(), 4u * 16u * 2756u);
            EXPECT_TRUE(c.Loop);
            // Every beat is heard (no silent stretch) and the seam is as smooth as the rest.
            const size_t beat = c.Samples.size() / 16;
            for (size_t b = 0; b < 16; ++b)
            {
                int peak = 0;
                for (size_t i = b * beat; i < (b + 1) * beat; ++i)
                    peak = std::max(peak, std::abs(static_cast<int>(c.Samples[i])));
                EXPECT_GT(peak, 32767 / 16) << "beat " << b;
            }
            EXPECT_LT(std::abs(c.Samples.back() - c.Samples.front()), 800);
            made.push_back(c.Samples);
        }
    for (size_t a = 0; a < made.size(); ++a)
        for (size_t b = a + 1; b < made.size(); ++b)
            EXPECT_NE(made[a], made[b]) << a << " and " << b;
}
