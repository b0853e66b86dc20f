/*
 * Turns a press and its drags into a stick vector measured from the press point, and sends it to
 * the listeners at a length of at most 1. A press sets the centre, each drag moves the pointer and
 * filters the offset, and a release sends zero. The press has to come before its drags, or they
 * are measured from the previous centre.
 */
#include "gameplay/Joystick_Control.h"

#include "gameplay/Joystick_Listener.h"
#include "platform/reflect/Reflection.h"

void Joystick_Control::Reflect(Reflector& r)
{
    r.Field("Dead_Zone", &Joystick_Control::Dead_Zone);
    r.Field("Joystick_Scale", &Joystick_Control::Joystick_Scale);
    // Run-time state, readable by tools.
    r.Field("Down_Pos", &Joystick_Control::Down_Pos);
    r.Field("Pointer_Pos", &Joystick_Control::Pointer_Pos);
    r.Field("Prev_Vector", &Joystick_Control::Prev_Vector);
    // Queries and steps a script may call as well.
    r.Method("Move_Joystick_Center", &Joystick_Control::Move_Joystick_Center);
    r.Method("Send_Joystick_Event", &Joystick_Control::Send_Joystick_Event);
}
STOMP_REGISTER_COMPONENT(Joystick_Control);

void Joystick_Control::Add_Joystick_Listener(Joystick_Listener* listener)
{
    if (listener)
        Joystick_Listeners.Add(dynamic_cast<Component*>(listener),
                               Component_Listener_List<Vec2>::Bind(listener),
                               [listener](Vec2 v) { listener->On_Joystick(v); });
}

void Joystick_Control::Remove_Joystick_Listener(Joystick_Listener* listener)
{
    Joystick_Listeners.Remove_First(Component_Listener_List<Vec2>::Bind(listener));
}

void Joystick_Control::On_Pointer_Down(Vec2 pos)
{
    // Nothing is sent yet: the offset is zero until the first drag.
    Down_Pos = pos;
    Pointer_Pos = pos;
}

void Joystick_Control::On_Drag(Vec2 delta)
{
    Pointer_Pos += delta;
    m_Vector = Apply_Filter(Pointer_Pos - Down_Pos);
    Send_Joystick_Event();
}

void Joystick_Control::On_Pointer_Up(Vec2 pos)
{
    m_Vector = Vec2::Zero();
    Send_Joystick_Event();
}

Vec2 Joystick_Control::Apply_Filter(Vec2 v)
{
    const float sqr = v.Sqr_Magnitude();
    // Squared lengths are compared, so the root is taken only for vectors that are too long.
    if (sqr < Dead_Zone * Dead_Zone)
        return Vec2::Zero();
    if (sqr > Joystick_Scale * Joystick_Scale)
    {
        const float length = v.Magnitude();
        const Vec2 n = length > 0.00001f ? v / length : Vec2::Zero();
        // The centre follows a pointer that goes too far, so turning back takes effect at once.
        // With a scale of 100, an offset of (150, 0) moves the centre by (50, 0) and returns (100,
        // 0).
        Move_Joystick_Center(v, n);
        return n * Joystick_Scale;
    }
    return v;
}

void Joystick_Control::Move_Joystick_Center(Vec2 v, Vec2 n)
{
    Down_Pos += v - n * Joystick_Scale;
}

void Joystick_Control::Send_Joystick_Event()
{
    // A vector that has hardly changed is not sent again, so a release after a drag that stayed in
    // the dead zone tells the listeners nothing new.
    if ((m_Vector - Prev_Vector).Sqr_Magnitude() < 1e-10f)
        return;
    // Stored before the call, so an event sent from inside a listener is compared with this
    // vector. It is kept unscaled; only the listeners get the divided one, which needs a
    // Joystick_Scale other than zero.
    Prev_Vector = m_Vector;
    Joystick_Listeners.Call(m_Vector / Joystick_Scale);
}
