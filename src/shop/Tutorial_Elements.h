#pragma once

#include "platform/scene/Component.h"

// The in-level hints (tap and hold, ticket information, swipe).
class Tutorial_Elements : public Component
{
public:
    static void Reflect(Reflector& r);

    void Show_Tap_And_Hold() {}
    void Show_Ticket_Info() {}
};
