#include "shop/Spooky_Button.h"

#include "platform/reflect/Reflection.h"

void Spooky_Button::Reflect(Reflector& r)
{
    r.Method("Show_Spooky_Button", &Spooky_Button::Show_Spooky_Button);
}
STOMP_REGISTER_COMPONENT(Spooky_Button);
