#pragma once

#include "platform/math/Vec2.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/ui/Drag_Handler.h"

class Rect_Transform;

// A scroll view: Content moves inside Viewport with the finger and stays clamped so that no
// gap opens at either end. Normalized positions run 0..1: horizontally 0 shows the content's
// left end, vertically 0 its bottom end. Content no larger than the view does not scroll.
// With Inertia the content glides on after a fling, slowing by Deceleration_Rate per second.
class Scroll_Rect : public Component, public Drag_Handler
{
public:
    Ref<Rect_Transform> Content;
    // This object's own rectangle when unset.
    Ref<Rect_Transform> Viewport;
    bool Horizontal = true;
    bool Vertical = false;
    bool Inertia = true;
    // Share of the speed left after one second of gliding.
    float Deceleration_Rate = 0.135f;

    static void Reflect(Reflector& r);
    void Awake() override;
    void Update() override;
    void On_Disable() override;

    float Get_Horizontal_Normalized_Position() { return Normalized_Position(0); }
    void Set_Horizontal_Normalized_Position(float position) { Set_Normalized_Position(0, position); }
    void Set_Vertical_Normalized_Position(float position) { Set_Normalized_Position(1, position); }

    // Pixels per second.
    Vec2 Velocity() const { return m_Velocity; }

    void On_Initialize_Potential_Drag(const Pointer_Event& e) override;
    void On_Begin_Drag(const Pointer_Event& e) override;
    void On_Drag(const Pointer_Event& e) override;
    void On_End_Drag(const Pointer_Event& e) override;

private:
    Rect_Transform* View_Rect();
    bool Axis_Enabled(int axis) const { return axis == 0 ? Horizontal : Vertical; }
    float Normalized_Position(int axis);
    void Set_Normalized_Position(int axis, float position);
    // Moves the content on the enabled axes, as far as the clamp allows; returns the move made.
    Vec2 Move_Content(Vec2 screen_delta);

    Vec2 m_Velocity;
    Vec2 m_Frame_Drag; // drag movement since the last frame, for the fling speed
    bool m_Dragging = false;
};
