/*
 * Forwards touches to the global input control, presses and releases as a position and drags as a
 * movement delta, and drops them while there is no input control.
 */
#include "gameplay/Screen_Touch.h"

#include "core/GDG.h"
#include "gameplay/Input_Control.h"
#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Screen_Touch);

void Screen_Touch::On_Pointer_Down(const Pointer_Event& e)
{
    if (GDG::Input_Control)
        GDG::Input_Control->On_Pointer_Down(e.Position);
}

void Screen_Touch::On_Pointer_Up(const Pointer_Event& e)
{
    if (GDG::Input_Control)
        GDG::Input_Control->On_Pointer_Up(e.Position);
}

void Screen_Touch::On_Drag(const Pointer_Event& e)
{
    if (GDG::Input_Control)
        GDG::Input_Control->On_Drag(e.Delta);
}
