#pragma once

#include "platform/scene/Component.h"

#include "platform/math/Vec2.h"
#include "platform/ui/Rect.h"

class Game_Object;

// Clips the elements below it to its own rectangle, for drawing and for touches: the items of
// a scroll list that have scrolled out of the view can be neither seen nor tapped.
class Rect_Mask : public Component
{
public:
    static void Reflect(Reflector&) {}
    void Awake() override;

    // False when an enabled mask above the object (itself included) leaves the point outside.
    static bool Is_Visible_At(const Game_Object& object, Vec2 screen_point);
    // The screen rectangle the object is clipped to (the overlap of every enabled mask above
    // it, itself included), for the backend's scissor. False when nothing clips it.
    static bool Clip_Rect(const Game_Object& object, Rect& clip);
};
