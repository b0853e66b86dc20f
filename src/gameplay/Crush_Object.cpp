#include "gameplay/Crush_Object.h"

#include "platform/reflect/Reflection.h"

void Crush_Object::Reflect(Reflector& r)
{
    r.Field("Fail", &Crush_Object::Fail);
}
STOMP_REGISTER_COMPONENT(Crush_Object);
