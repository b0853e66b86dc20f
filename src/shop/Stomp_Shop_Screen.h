#pragma once

#include "platform/scene/Component.h"

// The in-level shop screen.
class Stomp_Shop_Screen : public Component
{
public:
    static void Reflect(Reflector& r) {}
};
