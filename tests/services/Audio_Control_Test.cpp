/*
 * Plays sounds through the audio control of a started main scene and checks the state left on the
 * sources themselves: playing, looping, muted, pitch and position. Sound fetches a source by name,
 * and Listed counts how often that source stands in a layer, which is what the music and effects
 * switches act on. The tests move time with Run_Frames and Run_Seconds, so a value read straight
 * after a call is its immediate effect. Haptic pulses are counted by the haptics service, and the
 * last two tests turn to the shipped sound content.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GDG.h"
#include "platform/audio/Audio_Clip.h"
#include "platform/audio/Audio_Source.h"
#include "platform/external/Haptics.h"
#include "platform/scene/Game_Object.h"
#include "services/Audio_Control.h"
#include "support/Main_Scene_Fixture.h"

class Audio_Control_Test : public Main_Scene_Fixture
{
protected:
    using L = Audio_Control::e_Audio_Layers;

    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        Run_Frames(1);
        audio = GDG::Audio_Control.Get();
        // Drops any pulses from start-up, because the haptics test compares exact totals.
        Services::Haptics().Reset_Counts();
    }

    // Pass names that have a source: the EXPECT reports a missing one but does not stop the
    // function before the dereference.
    Audio_Source& Sound(const char* name)
    {
        Audio_Source* source = audio->Get_Sound(name);
        EXPECT_NE(source, nullptr) << name;
        return *source;
    }
    // Counts by source, so 0 means not in the layer and 2 would mean listed twice. An unknown name
    // compares against null and would count empty entries instead.
    size_t Listed(L layer, const char* name)
    {
        size_t n = 0;
        for (const auto& s : audio->Audio_Layers[size_t(layer)])
            n += s.Get() == audio->Get_Sound(name);
        return n;
    }

    Audio_Control* audio = nullptr;
};

TEST_F(Audio_Control_Test, Every_Sound_The_Game_Plays_By_Name_Has_A_Source)
{
    for (const char* name :
         {"Applause_01", "Fail", "Menu_Click", "Buy_Item", "New_Item", "Foot_Step", "Small_Coin",
          "Coin_Collect", "Crush_Coin", "Airplane_02", "FeverMode_Music", "Sprinkle_02"})
        EXPECT_NE(audio->Get_Sound(name), nullptr) << name;
    EXPECT_EQ(audio->Get_Sound("No_Such_Sound"), nullptr);
    audio->Play("No_Such_Sound", false, L::SFX); // ignored, as is stopping it
    audio->Stop("No_Such_Sound");
}

TEST_F(Audio_Control_Test, Fever_Music_Started_With_Music_Off_Is_Muted_Until_Music_Comes_On)
{
    // Music goes off before the source joins the layer, so the mute has to come from starting the
    // sound, not from the switch.
    audio->Set_Music_On(false);
    audio->Play_Fever_Mode();
    Audio_Source& fever = Sound("FeverMode_Music");
    EXPECT_TRUE(fever.Is_Playing());
    EXPECT_TRUE(fever.Loop);
    EXPECT_TRUE(fever.Mute);
    audio->Set_Music_On(true);
    EXPECT_FALSE(fever.Mute) << "audible at once";
    audio->Stop_Fever_Mode();
    EXPECT_FALSE(fever.Is_Playing());
    // Stopping takes the source out of its layer, unlike an effect that runs to its end, which
    // stays listed.
    EXPECT_EQ(Listed(L::Music, "FeverMode_Music"), 0u);
}

TEST_F(Audio_Control_Test, Muting_Effects_Reaches_Every_Effect_Played_Even_Ended_Ones)
{
    audio->Play_Menu_Click();
    audio->Play_Coin_Collect();
    Run_Seconds(3); // both have ended
    audio->Set_SFX_On(false);
    EXPECT_TRUE(Sound("Menu_Click").Mute);
    EXPECT_TRUE(Sound("Coin_Collect").Mute);
    EXPECT_FALSE(Sound("Crush_Coin").Mute) << "never played, not in the layer";
    audio->Play_Crush_Coin();
    EXPECT_TRUE(Sound("Crush_Coin").Mute) << "starts muted";
    audio->Set_SFX_On(true);
    EXPECT_FALSE(Sound("Menu_Click").Mute);
    EXPECT_FALSE(Sound("Crush_Coin").Mute);
}

TEST_F(Audio_Control_Test, Playing_A_Name_Twice_Restarts_Its_One_Source)
{
    audio->Play("Music_01", true, L::Music);
    Run_Seconds(0.5);
    audio->Play("Music_01", true, L::Music);
    // No frame runs after the second Play, so a restart reads exactly 0; a source left playing
    // would read about 0.5.
    EXPECT_EQ(Sound("Music_01").Time(), 0.0f);
    EXPECT_EQ(Listed(L::Music, "Music_01"), 1u);
    // A float here is a pitch spread, not the loop flag: 0.2 allows 1 - 0.2 to 1 + 0.2.
    audio->Play("Sprinkle_02", 0.2f, L::SFX);
    const float pitch = Sound("Sprinkle_02").Pitch;
    EXPECT_GE(pitch, 0.8f);
    EXPECT_LE(pitch, 1.2f);
    EXPECT_EQ(Listed(L::SFX, "Sprinkle_02"), 1u);
}

TEST_F(Audio_Control_Test, Haptics_Off_Silences_The_Controls_Pulses_Only)
{
    audio->Play_Haptic_Step();
    audio->Play_Haptic_Success();
    audio->Play_Haptic_Failure();
    audio->Play_Haptic_Medium();
    audio->Play_Haptic_Heavy();
    auto& haptics = Services::Haptics();
    // This pulse comes from Play_Haptic_Step; five calls give three pulses.
    EXPECT_EQ(haptics.Count(Haptics::e_Haptic_Type::Medium_Impact), 1);
    EXPECT_EQ(haptics.Count(Haptics::e_Haptic_Type::Success), 1);
    EXPECT_EQ(haptics.Count(Haptics::e_Haptic_Type::Failure), 1);
    EXPECT_EQ(haptics.Total_Count(), 3) << "medium and heavy have no pulse";

    audio->Set_Haptics_On(false);
    haptics.Reset_Counts();
    audio->Play_Haptic_Step();
    audio->Play_Haptic_Success();
    audio->Play_Haptic_Failure();
    EXPECT_EQ(haptics.Total_Count(), 0);
    haptics.Play(Haptics::e_Haptic_Type::Light_Impact); // the shop's own, the setting does not reach it
    EXPECT_EQ(haptics.Total_Count(), 1);
}

// A sound is one entry of sounds.json: the sound bank gives each a source by its name, once,
// and the sources the scene lists itself stay as they are.
TEST_F(Audio_Control_Test, Every_Sound_The_Content_Defines_Is_Played_By_Its_Name)
{
    // Without a minimum, an empty sound list would let the loop below pass with nothing checked.
    ASSERT_GT(Audio_Clip::Count(), 60u);
    for (const std::string& name : Audio_Clip::Names())
    {
        Audio_Source* source = audio->Get_Sound(name);
        ASSERT_NE(source, nullptr) << name;
        EXPECT_EQ(source->Clip, name);
        // A count of 2 would mean that the bank had added a source for a sound the scene already
        // lists.
        size_t same_name = 0;
        for (const auto& s : audio->Audio_Sources)
            same_name += s.Get() && s.Get()->Object().Name() == name;
        EXPECT_EQ(same_name, 1u) << name;
    }
    audio->Play("Music_Harbour", true, L::Music);
    EXPECT_TRUE(Sound("Music_Harbour").Is_Playing());
    EXPECT_EQ(Listed(L::Music, "Music_Harbour"), 1u);
}

// What sounds.json ships: every theme's track a loop at a casual game's tempo, and every prop
// sound made in the voice of what the prop is made of.
TEST_F(Audio_Control_Test, The_Shipped_Tracks_And_Prop_Sounds_Fit_What_They_Are_For)
{
    using V = Sound_Synth::e_Voice;
    size_t tracks = 0;
    for (const std::string& name : Audio_Clip::Names())
    {
        const Audio_Clip& clip = *Audio_Clip::Find(name);
        if (!clip.Is_Music())
            continue;
        ++tracks;
        EXPECT_GE(clip.Recipe.Music.Tempo, 100.0f) << name;
        EXPECT_LE(clip.Recipe.Music.Tempo, 130.0f) << name;
        EXPECT_GE(clip.Duration, 12.0f) << name << ": a shorter loop soon wears on the ear";
    }
    EXPECT_GE(tracks, 10u);
    // Pairs the start of a name with the voice it must use. Several kinds share one: trucks, buses
    // and vans use Car, and trees use Wood.
    const std::pair<const char*, V> kinds[] = {
        {"Crush_Car_", V::Car},     {"Crush_Truck_", V::Car},   {"Crush_Bus_", V::Car},
        {"Crush_Van_", V::Car},     {"Crush_House_", V::House}, {"Crush_Shop_", V::House},
        {"Crush_Metal_", V::Metal}, {"Metal_Hit", V::Metal},    {"Crush_Wood_", V::Wood},
        {"Crush_Tree_", V::Wood},   {"Crush_Glass_", V::Glass}, {"Crush_Plastic_", V::Plastic},
        {"Crush_Stone_", V::Stone}, {"Fall_", V::Fall},
    };
    for (const auto& [prefix, voice] : kinds)
    {
        size_t found = 0;
        for (const std::string& name : Audio_Clip::Names())
            if (name.rfind(prefix, 0) == 0)
            {
                ++found;
                const Audio_Clip& clip = *Audio_Clip::Find(name);
                EXPECT_TRUE(clip.Has_Recipe && clip.Recipe.Voice == voice) << name;
            }
        // A prefix that matches no sound would otherwise pass unnoticed.
        EXPECT_GT(found, 0u) << prefix;
    }
}
