#include "shop/Shop_Screen_v02.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "shop/Tier_Buttons_v02.h"

void Shop_Screen_v02::Reflect(Reflector& r)
{
    r.Field("Tier_Buttons", &Shop_Screen_v02::Tier_Buttons);
    r.Method("Show", &Shop_Screen_v02::Show);
    r.Method("Hide", &Shop_Screen_v02::Hide);
}
STOMP_REGISTER_COMPONENT(Shop_Screen_v02);

void Shop_Screen_v02::Show()
{
    Object().Set_Active(true);
}

void Shop_Screen_v02::Hide()
{
    Object().Set_Active(false);
}
