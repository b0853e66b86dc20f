#pragma once

#include "platform/ui/Pointer_Event.h"

// A component that wants the release of a press that started on it, wherever the finger is
// lifted.
class Pointer_Up_Handler
{
public:
    virtual ~Pointer_Up_Handler() = default;
    virtual void On_Pointer_Up(const Pointer_Event& e) = 0;
};
