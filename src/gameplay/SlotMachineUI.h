#pragma once

#include "platform/scene/Component.h"

// The slot machine's screen overlay; hidden at start by UI_Control.
class SlotMachineUI : public Component
{
public:
    static void Reflect(Reflector& r) {}
};
