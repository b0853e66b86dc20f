#pragma once

#include "platform/math/Vec2.h"

// Where the window's pointer input goes, in screen pixels.
class Pointer_Target
{
public:
    virtual ~Pointer_Target() = default;
    virtual void Pointer_Down(int id, Vec2 position) = 0;
    virtual void Pointer_Move(int id, Vec2 position) = 0;
    virtual void Pointer_Up(int id, Vec2 position) = 0;
};
