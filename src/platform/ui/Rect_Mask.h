#pragma once

#include "platform/scene/Component.h"

class Game_Object;
struct Vec2;

// Clips the elements below it to its own rectangle, for drawing and for touches: the items of
// a scroll list that have scrolled out of the view can be neither seen nor tapped.
class Rect_Mask : public Component
{
public:
    static void Reflect(Reflector&) {}
    void Awake() override;

    // False when an enabled mask above the object (itself included) leaves the point outside.
    static bool Is_Visible_At(const Game_Object& object, Vec2 screen_point);
};
