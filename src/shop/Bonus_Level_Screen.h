#pragma once

#include "platform/scene/Component.h"

// The bonus level screen with its lists and the travel popup.
class Bonus_Level_Screen : public Component
{
public:
    static void Reflect(Reflector& r) {}

    void Show() {}
};
