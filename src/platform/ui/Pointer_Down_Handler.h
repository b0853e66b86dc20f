#pragma once

#include "platform/ui/Pointer_Event.h"

// A component that wants presses on its object or on the objects below it.
class Pointer_Down_Handler
{
public:
    virtual ~Pointer_Down_Handler() = default;
    virtual void On_Pointer_Down(const Pointer_Event& e) = 0;
};
