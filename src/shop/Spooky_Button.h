#pragma once

#include "platform/scene/Component.h"

// The seasonal travel button of the game screen.
class Spooky_Button : public Component
{
public:
    static void Reflect(Reflector& r);

    void Show_Spooky_Button() {}
};
