#pragma once

#include "platform/math/Vec2.h"

// Receives drag offsets in pixels since the previous drag event from Input_Control.
class Drag_Listener
{
public:
    virtual ~Drag_Listener() = default;
    virtual void On_Drag(Vec2 delta) = 0;
};
