#pragma once

#include <string>

#include "platform/scene/Component.h"

// Sound by name on two layers. For now the calls the level makes; playback comes later.
class Audio_Control : public Component
{
public:
    enum class e_Audio_Layers
    {
        SFX,
        Music
    };

    static void Reflect(Reflector& r);

    void Play(const std::string& name, bool loop, e_Audio_Layers layer) {}
    void Stop(const std::string& name) {}
    void Play_Foot_Step() {}
    void Play_Small_Coin() {}
    void Play_Crush_Coin() {}
    void Play_Success() {}
    void Play_Fever_Mode() {}
    void Stop_Fever_Mode() {}
    void Play_Haptic_Step() {}
    void Play_Haptic_Success() {}
    void Play_Haptic_Failure() {}
};
