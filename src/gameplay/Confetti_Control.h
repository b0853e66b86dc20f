#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Particle_Effect;

// The confetti burst of a completed level.
class Confetti_Control : public Component
{
public:
    Ref<Particle_Effect> Confetti_Particles;

    static void Reflect(Reflector& r);

    void Play_Confetti();
};
