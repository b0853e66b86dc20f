#pragma once

#include "platform/math/Vec2.h"

// Receives pointer positions in screen pixels from Input_Control.
class Pointer_Down_Listener
{
public:
    virtual ~Pointer_Down_Listener() = default;
    virtual void On_Pointer_Down(Vec2 pos) = 0;
};
