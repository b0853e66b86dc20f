#pragma once

#include "platform/scene/Component.h"

// The simple shop screen.
class Shop_Screen_v01 : public Component
{
public:
    static void Reflect(Reflector& r) {}
};
