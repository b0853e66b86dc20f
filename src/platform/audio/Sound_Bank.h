#pragma once

#include "platform/scene/Component.h"

// Puts an audio source under its object for every sound the content defines (the clip registry,
// content/sounds.json) that none of its children plays yet, so a new sound or music track is one
// entry of sounds.json. Runs its creation step before other components, so whatever collects
// the sources under it on creation finds them all. Sources written into the scene stay as they
// are (with their own volume or settings); the added ones are named after their clip.
class Sound_Bank : public Component
{
public:
    static void Reflect(Reflector& r);

    void Awake() override;
};
