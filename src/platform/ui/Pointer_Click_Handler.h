#pragma once

#include "platform/ui/Pointer_Event.h"

// A component that wants taps: pressed and released on it, with no drag in between.
class Pointer_Click_Handler
{
public:
    virtual ~Pointer_Click_Handler() = default;
    virtual void On_Pointer_Click(const Pointer_Event& e) = 0;
};
