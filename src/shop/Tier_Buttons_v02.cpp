#include "shop/Tier_Buttons_v02.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

void Tier_Buttons_v02::Reflect(Reflector& r)
{
    r.Field("Buttons", &Tier_Buttons_v02::Buttons);
}
STOMP_REGISTER_COMPONENT(Tier_Buttons_v02);
