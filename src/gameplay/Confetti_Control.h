#pragma once

#include "platform/scene/Component.h"

// The confetti played when a level is completed.
class Confetti_Control : public Component
{
public:
    static void Reflect(Reflector& r);

    void Play_Confetti() {}
};
