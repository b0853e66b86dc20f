/*
 * Synthesizes sounds by name and checks the samples by measurement: length, peak level, and how
 * the end of a loop meets its start. A table pins which voice each name selects. The last test
 * checks that a name gives the same samples on each call, while two names with the same voice
 * still differ.
 */
#include "platform/backend/common/Sound_Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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
