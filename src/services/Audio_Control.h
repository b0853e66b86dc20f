#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Audio_Source;

// Plays every sound of the game by name, on two layers that mute as wholes, and every haptic
// pulse the game's own rules ask for. Sounds are the audio sources under this object, each
// found by its object's name.
class Audio_Control : public Component
{
public:
    enum class e_Audio_Layers
    {
        SFX,
        Music
    };
    static constexpr int Layer_Count = 2;

    // The switched-on sources on and under this object at creation, in scene-tree order.
    std::vector<Ref<Audio_Source>> Audio_Sources;
    bool Haptic_Continuous_Active = false;
    bool Haptics_On = true;
    // Per layer: the sources played on it and not stopped since (also those that ended by
    // themselves, so a later mute still reaches them).
    std::vector<std::vector<Ref<Audio_Source>>> Audio_Layers;
    // Per layer: 1 audible, 0 muted.
    std::vector<int> Audio_Layer_States;

    static void Reflect(Reflector& r);

    void Awake() override;

    Audio_Source* Get_Sound(const std::string& name) const;
    // Plays the sound from its start, looping or not, muted when its layer is.
    void Play(const std::string& name, bool loop, e_Audio_Layers layer);
    // Plays the sound once with a pitch drawn from 1 +- randomize_pitch; its looping stays as it is.
    void Play(const std::string& name, float randomize_pitch, e_Audio_Layers layer);
    void Stop(const std::string& name);

    void Set_Audio_Layer_State(e_Audio_Layers layer, bool muted);
    void Set_SFX_On(bool sfx_on);
    void Set_Music_On(bool music_on);
    void Set_Haptics_On(bool haptics_on);
    bool Is_Layer_On(e_Audio_Layers layer) const;

    // The sounds the named operations below play, for checking that the content has them all.
    static const std::vector<std::string>& Named_Sounds();

    void Play_Success();
    void Play_Fail();
    void Play_Menu_Click();
    void Play_Buy_Item();
    void Play_New_Item();
    void Play_Foot_Step();
    void Play_Small_Coin();
    void Play_Coin_Collect();
    void Play_Crush_Coin();
    void Play_Airplane();
    void Play_Fever_Mode();
    void Stop_Fever_Mode();

    void Play_Haptic_Success();
    void Play_Haptic_Step();
    void Play_Haptic_Failure();
    // These three have no pulse of their own.
    void Play_Haptic_Medium() {}
    void Play_Haptic_Heavy() {}
    void Play_Haptic_Continuous();
    void Stop_Haptic_Continuous();

private:
    void Start_Source(Audio_Source& source, e_Audio_Layers layer);
    Routine Haptic_Continuous_Routine();
};
