#pragma once

#include "platform/scene/Component.h"

// The bubble with the number of bonus lists still to open, shown when a level is ready.
class Left_Destinations_Bubble : public Component
{
public:
    static void Reflect(Reflector& r);

    void Show_Bubble() {}
};
