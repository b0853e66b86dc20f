#include "missions/Daily_Mission_Popup.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

void Daily_Mission_Popup::Reflect(Reflector& r)
{
    r.Method("Show", &Daily_Mission_Popup::Show);
    r.Method("Hide", &Daily_Mission_Popup::Hide);
}
STOMP_REGISTER_COMPONENT(Daily_Mission_Popup);

void Daily_Mission_Popup::Show(bool)
{
    Object().Set_Active(true);
}

void Daily_Mission_Popup::Hide()
{
    Object().Set_Active(false);
}
