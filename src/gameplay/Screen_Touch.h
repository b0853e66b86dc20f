#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

// The full-screen touch surface: hands its pointer events to Input_Control.
class Screen_Touch : public Component
{
public:
    static void Reflect(Reflector& r) {}

    void On_Pointer_Down(Vec2 pos);
    void On_Pointer_Up(Vec2 pos);
    void On_Drag(Vec2 delta);
};
