#include "gameplay/Input_Control.h"

#include "gameplay/Drag_Listener.h"
#include "gameplay/Joystick_Control.h"
#include "gameplay/Pointer_Down_Listener.h"
#include "gameplay/Pointer_Up_Listener.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

namespace
{
using Pointer_List = Component_Listener_List<Vec2>;

// A listener is the component that implements the interface; it is told through the interface.
template <class L> Component* Owner_Of(L* listener)
{
    // A cast across to another base of the same object, which can only be resolved at run time. It
    // gives null for a listener that is not a Component.
    return dynamic_cast<Component*>(listener);
}
} // namespace

void Input_Control::Reflect(Reflector& r)
{
    r.Field("Input_Enabled", &Input_Control::Input_Enabled);
    r.Field("Pointer_Position", &Input_Control::Pointer_Position);
    r.Method("Enable_Input", &Input_Control::Enable_Input);
    r.Method("Disable_Input", &Input_Control::Disable_Input);
    // Queries and steps a script may call as well.
    r.Method("On_Pointer_Down", &Input_Control::On_Pointer_Down);
    r.Method("On_Pointer_Up", &Input_Control::On_Pointer_Up);
    r.Method("On_Drag", &Input_Control::On_Drag);
}
STOMP_REGISTER_COMPONENT(Input_Control);

void Input_Control::Awake()
{
    // The joystick on this object hears every event first. Put in front rather than into
    // fresh lists: a controller created earlier may have registered already.
    Joystick_Control = Get_Component<::Joystick_Control>();
    if (::Joystick_Control* joystick = Joystick_Control.Get())
    {
        // Converted to the interface types first, so the entries are bound from the same pointer
        // types that the Remove methods bind.
        Pointer_Down_Listener* down = joystick;
        Pointer_Up_Listener* up = joystick;
        Drag_Listener* drag = joystick;
        Pointer_Down_Listeners.Add_First(joystick, Pointer_List::Bind(down),
                                         [down](Vec2 p) { down->On_Pointer_Down(p); });
        Pointer_Up_Listeners.Add_First(joystick, Pointer_List::Bind(up),
                                       [up](Vec2 p) { up->On_Pointer_Up(p); });
        Drag_Listeners.Add_First(joystick, Pointer_List::Bind(drag), [drag](Vec2 d) { drag->On_Drag(d); });
    }
}

void Input_Control::Add_Pointer_Down_Listener(Pointer_Down_Listener* listener)
{
    if (listener)
        Pointer_Down_Listeners.Add(Owner_Of(listener), Pointer_List::Bind(listener),
                                   [listener](Vec2 p) { listener->On_Pointer_Down(p); });
}

void Input_Control::Add_Pointer_Up_Listener(Pointer_Up_Listener* listener)
{
    if (listener)
        Pointer_Up_Listeners.Add(Owner_Of(listener), Pointer_List::Bind(listener),
                                 [listener](Vec2 p) { listener->On_Pointer_Up(p); });
}

void Input_Control::Add_Drag_Listener(Drag_Listener* listener)
{
    if (listener)
        Drag_Listeners.Add(Owner_Of(listener), Pointer_List::Bind(listener),
                           [listener](Vec2 d) { listener->On_Drag(d); });
}

void Input_Control::Remove_Pointer_Down_Listener(Pointer_Down_Listener* listener)
{
    // Finds the entry by binding the interface pointer as the Add method did, so the caller must
    // pass the same listener it added.
    Pointer_Down_Listeners.Remove_First(Pointer_List::Bind(listener));
}

void Input_Control::Remove_Pointer_Up_Listener(Pointer_Up_Listener* listener)
{
    Pointer_Up_Listeners.Remove_First(Pointer_List::Bind(listener));
}

void Input_Control::Remove_Drag_Listener(Drag_Listener* listener)
{
    Drag_Listeners.Remove_First(Pointer_List::Bind(listener));
}

void Input_Control::On_Pointer_Down(Vec2 pos)
{
    if (!Input_Enabled)
        return;
    // Position and flag are set before the listeners run: one that calls Disable_Input from its
    // handler then gets a release at this very position.
    Pointer_Position = pos;
    Pressed = true;
    Pointer_Down_Listeners.Call(pos);
}

void Input_Control::On_Pointer_Up(Vec2 pos)
{
    if (!Input_Enabled)
        return;
    // Cleared before the call, so a listener that calls Disable_Input while handling the release
    // does not set off a second one.
    Pressed = false;
    Pointer_Up_Listeners.Call(pos);
}

void Input_Control::On_Drag(Vec2 delta)
{
    if (!Input_Enabled)
        return;
    // Drags bring offsets, so the position is summed up: a press at (100, 200) followed by (5, 0)
    // and (5, -10) gives (110, 190). Disable_Input releases at this point.
    Pointer_Position = Pointer_Position + delta;
    Drag_Listeners.Call(delta);
}

void Input_Control::Enable_Input()
{
    // Does not bring back a press that Disable_Input released; Pressed is set again only by the
    // next On_Pointer_Down.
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
