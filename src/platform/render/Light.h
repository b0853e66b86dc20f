#pragma once

#include "platform/math/Colour.h"
#include "platform/scene/Component.h"

// The sun: a directional light shining along its object's forward axis, plus the ambient
// light that fills the shadows.
class Light : public Component
{
public:
    Colour Light_Colour{1.0f, 0.96f, 0.88f, 1.0f};
    float Intensity = 1.0f;
    Colour Ambient_Colour{0.45f, 0.5f, 0.6f, 1.0f};
    bool Shadows = true;

    static void Reflect(Reflector& r);

    // The first enabled light on an active object of the loaded scenes; null if none.
    static Light* Main();
};
