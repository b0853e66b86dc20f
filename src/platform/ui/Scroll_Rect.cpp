/*
 * Scrolls by moving the Content rectangle; the scroll position is not stored but worked out from
 * where Content and the view lie on screen. During a drag, On_Drag moves Content at once through
 * Move_Content and gathers the moves in m_Frame_Drag, which Update turns into a smoothed velocity
 * once a frame. After the drag, Update glides Content with that velocity through the same clamp
 * until it is slow or meets an end.
 */
#include "platform/ui/Scroll_Rect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Rect_Transform.h"

STOMP_REGISTER_COMPONENT(Scroll_Rect);

namespace
{
float Axis(Vec2 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
float& Axis_Ref(Vec2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
constexpr float Stop_Speed = 1.0f; // pixels per second
} // namespace

void Scroll_Rect::Reflect(Reflector& r)
{
    r.Field("Content", &Scroll_Rect::Content)
        .Field("Viewport", &Scroll_Rect::Viewport)
        .Field("Horizontal", &Scroll_Rect::Horizontal)
        .Field("Vertical", &Scroll_Rect::Vertical)
        .Field("Inertia", &Scroll_Rect::Inertia)
        .Field("Deceleration_Rate", &Scroll_Rect::Deceleration_Rate)
        .Method("Set_Horizontal_Normalized_Position", &Scroll_Rect::Set_Horizontal_Normalized_Position)
        .Method("Set_Vertical_Normalized_Position", &Scroll_Rect::Set_Vertical_Normalized_Position);
}

void Scroll_Rect::Awake()
{
    Rect_Transform::Require(Object());
}

Rect_Transform* Scroll_Rect::View_Rect()
{
    if (Viewport.Is_Set())
        return Viewport.Get();
    return Object().Get_Component<Rect_Transform>();
}

float Scroll_Rect::Normalized_Position(int axis)
{
    Rect_Transform* view = View_Rect();
    if (!Content || !view)
        return 0.0f;
    Rect c = Content->Screen_Rect();
    Rect v = view->Screen_Rect();
    float hidden = Axis(c.Size(), axis) - Axis(v.Size(), axis);
    if (hidden <= 0.0f)
        return 0.0f;
    // With content 1000 wide in a view 400 wide, 600 pixels are hidden; content starting 150 to
    // the left of the view gives 150 / 600 = 0.25.
    return (Axis(v.Min(), axis) - Axis(c.Min(), axis)) / hidden;
}

void Scroll_Rect::Set_Normalized_Position(int axis, float position)
{
    Rect_Transform* view = View_Rect();
    if (!Content || !view)
        return;
    Rect c = Content->Screen_Rect();
    Rect v = view->Screen_Rect();
    float hidden = Axis(c.Size(), axis) - Axis(v.Size(), axis);
    if (hidden <= 0.0f)
        return;
    // The inverse of Normalized_Position: with 600 hidden and the view starting at 0, position
    // 0.25 puts the content's start at -150. Horizontal and Vertical are not consulted, so code
    // can scroll an axis that a drag cannot.
    float target_min = Axis(v.Min(), axis) - std::clamp(position, 0.0f, 1.0f) * hidden;
    Vec2 delta;
    Axis_Ref(delta, axis) = target_min - Axis(c.Min(), axis);
    Content->Move_By_Screen_Delta(delta);
}

Vec2 Scroll_Rect::Move_Content(Vec2 screen_delta)
{
    Rect_Transform* view = View_Rect();
    if (!Content || !view)
        return {};
    Rect c = Content->Screen_Rect();
    Rect v = view->Screen_Rect();
    Vec2 applied;
    for (int axis = 0; axis < 2; ++axis)
    {
        float hidden = Axis(c.Size(), axis) - Axis(v.Size(), axis);
        if (!Axis_Enabled(axis) || hidden <= 0.0f)
            continue;
        // With the view starting at 100 and 600 hidden, the content's start stays within
        // -500..100. From -480 a delta of -50 is cut to -20.
        float lowest = Axis(v.Min(), axis) - hidden; // far end shown
        float highest = Axis(v.Min(), axis);         // near end shown
        float target = std::clamp(Axis(c.Min(), axis) + Axis(screen_delta, axis), lowest, highest);
        Axis_Ref(applied, axis) = target - Axis(c.Min(), axis);
    }
    if (applied.x != 0.0f || applied.y != 0.0f)
        Content->Move_By_Screen_Delta(applied);
    return applied;
}

void Scroll_Rect::Update()
{
    float dt = Engine::Get().Unscaled_Delta_Time();
    // Guards the division by dt below; m_Frame_Drag is kept for the next frame in which time
    // passes.
    if (dt <= 0.0f)
        return;
    if (m_Dragging)
    {
        // Smoothed so one jerky frame at the end of a swipe does not decide the fling.
        Vec2 speed = m_Frame_Drag / dt;
        // At 60 frames per second a new sample weighs about 1/6; at 0.1 s or longer it replaces
        // the old velocity. A finger resting before it lifts feeds in zeros, so the fling fades.
        m_Velocity = Vec2::Lerp(m_Velocity, speed, std::min(1.0f, dt * 10.0f));
        m_Frame_Drag = {};
        return;
    }
    if (m_Velocity.Magnitude() < Stop_Speed)
    {
        m_Velocity = {};
        return;
    }
    Vec2 wanted = m_Velocity * dt;
    Vec2 moved = Move_Content(wanted);
    // A move cut short by the clamp stops that axis alone. The 0.999 leaves room for float
    // rounding, which would otherwise end a glide in mid-content.
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(Axis(moved, axis)) < std::abs(Axis(wanted, axis)) * 0.999f)
            Axis_Ref(m_Velocity, axis) = 0.0f; // hit an end
    // Raising the rate to the power dt makes the slowing independent of the frame rate: two steps
    // of 0.5 s at 0.135 leave the same share as one step of 1 s.
    m_Velocity *= std::pow(std::clamp(Deceleration_Rate, 0.0f, 1.0f), dt);
}

void Scroll_Rect::On_Disable()
{
    // On_Drag ignores events while this is false, so a drag cut off here does not resume until a
    // new On_Begin_Drag.
    m_Dragging = false;
    m_Velocity = {};
}

void Scroll_Rect::On_Initialize_Potential_Drag(const Pointer_Event&)
{
    m_Velocity = {}; // a finger on a gliding list stops it
}

void Scroll_Rect::On_Begin_Drag(const Pointer_Event&)
{
    m_Dragging = true;
    m_Velocity = {};
    m_Frame_Drag = {};
}

void Scroll_Rect::On_Drag(const Pointer_Event& e)
{
    if (!m_Dragging)
        return;
    // Counts the move made, not the finger's, so pulling against an end builds up no fling speed.
    m_Frame_Drag += Move_Content(e.Delta);
}

void Scroll_Rect::On_End_Drag(const Pointer_Event&)
{
    m_Dragging = false;
    m_Frame_Drag = {};
    if (!Inertia)
        m_Velocity = {};
}
