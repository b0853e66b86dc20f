#pragma once

#include "platform/scene/Component.h"

// Sound, music and haptics switches, stored in the key-value store.
class Settings_Popup : public Component
{
public:
    bool SFX_On = true;
    bool Music_On = true;
    bool Haptics_On = true;

    static void Reflect(Reflector& r);

    // Read once while the save data loads; applying them to the audio comes with the audio.
    void Load_Settings_On_Game_Start();
};
