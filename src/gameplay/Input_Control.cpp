#include "gameplay/Input_Control.h"

#include <algorithm>

#include "gameplay/Drag_Listener.h"
#include "gameplay/Joystick_Control.h"
#include "gameplay/Pointer_Down_Listener.h"
#include "gameplay/Pointer_Up_Listener.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

namespace
{
template <class T>
void Remove_First(std::vector<T*>& list, T* listener)
{
    auto it = std::find(list.begin(), list.end(), listener);
    if (it != list.end())
        list.erase(it);
}
} // namespace

void Input_Control::Reflect(Reflector& r)
{
    r.Field("Input_Enabled", &Input_Control::Input_Enabled);
    r.Field("Pointer_Position", &Input_Control::Pointer_Position);
    r.Method("Enable_Input", &Input_Control::Enable_Input);
    r.Method("Disable_Input", &Input_Control::Disable_Input);
}
STOMP_REGISTER_COMPONENT(Input_Control);

void Input_Control::Awake()
{
    // The joystick on this object hears every event first. Put in front rather than into
    // fresh lists: a controller created earlier may have registered already.
    Joystick_Control = Get_Component<::Joystick_Control>();
    if (::Joystick_Control* joystick = Joystick_Control.Get())
    {
        Pointer_Down_Listeners.insert(Pointer_Down_Listeners.begin(), joystick);
        Pointer_Up_Listeners.insert(Pointer_Up_Listeners.begin(), joystick);
        Drag_Listeners.insert(Drag_Listeners.begin(), joystick);
    }
}

void Input_Control::Add_Pointer_Down_Listener(Pointer_Down_Listener* listener)
{
    Pointer_Down_Listeners.push_back(listener);
}

void Input_Control::Add_Pointer_Up_Listener(Pointer_Up_Listener* listener)
{
    Pointer_Up_Listeners.push_back(listener);
}

void Input_Control::Add_Drag_Listener(Drag_Listener* listener)
{
    Drag_Listeners.push_back(listener);
}

void Input_Control::Remove_Pointer_Down_Listener(Pointer_Down_Listener* listener)
{
    Remove_First(Pointer_Down_Listeners, listener);
}

void Input_Control::Remove_Pointer_Up_Listener(Pointer_Up_Listener* listener)
{
    Remove_First(Pointer_Up_Listeners, listener);
}

void Input_Control::Remove_Drag_Listener(Drag_Listener* listener)
{
    Remove_First(Drag_Listeners, listener);
}

void Input_Control::On_Pointer_Down(Vec2 pos)
{
    if (!Input_Enabled)
        return;
    Pointer_Position = pos;
    Pressed = true;
    // A listener may register or leave while being called; walk a copy.
    const auto listeners = Pointer_Down_Listeners;
    for (auto* l : listeners)
        l->On_Pointer_Down(pos);
}

void Input_Control::On_Pointer_Up(Vec2 pos)
{
    if (!Input_Enabled)
        return;
    Pressed = false;
    const auto listeners = Pointer_Up_Listeners;
    for (auto* l : listeners)
        l->On_Pointer_Up(pos);
}

void Input_Control::On_Drag(Vec2 delta)
{
    if (!Input_Enabled)
        return;
    Pointer_Position = Pointer_Position + delta;
    const auto listeners = Drag_Listeners;
    for (auto* l : listeners)
        l->On_Drag(delta);
}

void Input_Control::Enable_Input()
{
    Input_Enabled = true;
}

void Input_Control::Disable_Input()
{
    // Released while still enabled, so every listener sees it; only a press in progress is
    // released, or a foot already down would be "released" again.
    if (Pressed)
        On_Pointer_Up(Pointer_Position);
    Input_Enabled = false;
}
