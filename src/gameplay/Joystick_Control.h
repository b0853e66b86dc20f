#pragma once

#include "gameplay/Drag_Listener.h"
#include "gameplay/Pointer_Down_Listener.h"
#include "gameplay/Pointer_Up_Listener.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Component_Listener_List.h"

class Joystick_Listener;

// A virtual stick under the finger: the press sets its centre, drags give a direction with a
// dead zone, and a finger pulled past the rim drags the centre along behind it.
class Joystick_Control : public Component,
                         public Pointer_Down_Listener,
                         public Pointer_Up_Listener,
                         public Drag_Listener
{
public:
    Vec2 Down_Pos{};
    Vec2 Pointer_Pos{};
    float Dead_Zone = 20.0f;
    float Joystick_Scale = 100.0f;
    Vec2 Prev_Vector{};
    Component_Listener_List<Vec2> Joystick_Listeners;

    static void Reflect(Reflector& r);

    // Last filtered offset of the finger from the centre, in pixels.
    Vec2 Vector() const { return m_Vector; }

    void Add_Joystick_Listener(Joystick_Listener* listener);
    void Remove_Joystick_Listener(Joystick_Listener* listener);

    void On_Pointer_Down(Vec2 pos) override;
    void On_Pointer_Up(Vec2 pos) override;
    void On_Drag(Vec2 delta) override;

private:
    Vec2 Apply_Filter(Vec2 v);
    void Move_Joystick_Center(Vec2 v, Vec2 n);
    void Send_Joystick_Event();

    Vec2 m_Vector{};
};
