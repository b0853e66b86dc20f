#pragma once

#include "platform/math/Vec2.h"

// Receives the joystick direction, of length at most 1 outside the dead zone.
class Joystick_Listener
{
public:
    virtual ~Joystick_Listener() = default;
    virtual void On_Joystick(Vec2 vector) = 0;
};
