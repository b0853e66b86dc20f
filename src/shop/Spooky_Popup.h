#pragma once

#include "platform/scene/Component.h"

// The seasonal travel popup, offered once when a level is ready.
class Spooky_Popup : public Component
{
public:
    static void Reflect(Reflector& r);

    void Show_Spooky_Popup() {}
};
