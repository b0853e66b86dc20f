#pragma once

#include <string>

#include "platform/scene/Component.h"

// An airport in the middle of a level: stepping on it opens the bonus level lists once.
class Stomp_Airport_Trigger : public Component
{
public:
    std::string Sound_FX;

    static void Reflect(Reflector& r);

    void Stepped_On();
};
