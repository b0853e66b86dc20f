#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Component_Listener_List.h"
#include "platform/scene/Ref.h"

class Pointer_Down_Listener;
class Pointer_Up_Listener;
class Drag_Listener;
class Joystick_Control;

// Fans the touch surface's pointer events out to the listeners, while input is on.
// Switching it off first releases a press in progress, so a lifted foot always comes down.
class Input_Control : public Component
{
public:
    bool Input_Enabled = true;
    // Each listener is a component implementing the interface; a destroyed one is skipped.
    Component_Listener_List<Vec2> Pointer_Down_Listeners;
    Component_Listener_List<Vec2> Pointer_Up_Listeners;
    Component_Listener_List<Vec2> Drag_Listeners;
    Ref<::Joystick_Control> Joystick_Control;
    Vec2 Pointer_Position{0, 0};

    static void Reflect(Reflector& r);
    void Awake() override;

    void Add_Pointer_Down_Listener(Pointer_Down_Listener* listener);
    void Add_Pointer_Up_Listener(Pointer_Up_Listener* listener);
    void Add_Drag_Listener(Drag_Listener* listener);
    void Remove_Pointer_Down_Listener(Pointer_Down_Listener* listener);
    void Remove_Pointer_Up_Listener(Pointer_Up_Listener* listener);
    void Remove_Drag_Listener(Drag_Listener* listener);

    void On_Pointer_Down(Vec2 pos);
    void On_Pointer_Up(Vec2 pos);
    void On_Drag(Vec2 delta);
    void Enable_Input();
    void Disable_Input();

private:
    bool Pressed = false; // a press is in progress: Disable_Input releases it once
};
