#pragma once

#include "platform/math/Vec2.h"

// Receives pointer positions in screen pixels from Input_Control.
class Pointer_Up_Listener
{
public:
    virtual ~Pointer_Up_Listener() = default;
    virtual void On_Pointer_Up(Vec2 pos) = 0;
};
