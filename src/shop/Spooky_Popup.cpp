#include "shop/Spooky_Popup.h"

#include "platform/reflect/Reflection.h"

void Spooky_Popup::Reflect(Reflector& r)
{
    r.Method("Show_Spooky_Popup", &Spooky_Popup::Show_Spooky_Popup);
}
STOMP_REGISTER_COMPONENT(Spooky_Popup);
