#include "shop/Tutorial_Elements.h"

#include "platform/reflect/Reflection.h"

void Tutorial_Elements::Reflect(Reflector& r)
{
    r.Method("Show_Tap_And_Hold", &Tutorial_Elements::Show_Tap_And_Hold);
}
STOMP_REGISTER_COMPONENT(Tutorial_Elements);
