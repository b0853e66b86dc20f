#pragma once

#include "platform/scene/Component.h"

// Shows the items that the level reached unlocks.
class Achievement_Show_Screen : public Component
{
public:
    static void Reflect(Reflector& r) {}
};
