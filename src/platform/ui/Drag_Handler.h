#pragma once

#include "platform/ui/Pointer_Event.h"

// A component that follows a finger pressed on it once it has moved past the drag threshold.
class Drag_Handler
{
public:
    virtual ~Drag_Handler() = default;
    // At the press, before any drag: a chance to stop running motion (a flung scroll list).
    virtual void On_Initialize_Potential_Drag(const Pointer_Event& e) {}
    virtual void On_Begin_Drag(const Pointer_Event& e) {}
    virtual void On_Drag(const Pointer_Event& e) = 0;
    virtual void On_End_Drag(const Pointer_Event& e) {}
};
