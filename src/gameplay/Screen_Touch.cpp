#include "gameplay/Screen_Touch.h"

#include "core/GDG.h"
#include "gameplay/Input_Control.h"
#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Screen_Touch);

void Screen_Touch::On_Pointer_Down(Vec2 pos)
{
    if (GDG::Input_Control)
        GDG::Input_Control->On_Pointer_Down(pos);
}

void Screen_Touch::On_Pointer_Up(Vec2 pos)
{
    if (GDG::Input_Control)
        GDG::Input_Control->On_Pointer_Up(pos);
}

void Screen_Touch::On_Drag(Vec2 delta)
{
    if (GDG::Input_Control)
        GDG::Input_Control->On_Drag(delta);
}
