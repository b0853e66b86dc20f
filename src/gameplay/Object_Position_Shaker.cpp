/*
 * Registers the position shaker and adds its base to the inherited swing settings.
 */
#include "gameplay/Object_Position_Shaker.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Object_Position_Shaker);

void Object_Position_Shaker::Reflect(Reflector& r)
{
    Object_Shaker::Reflect(r);
    r.Field("Base_Position", &Object_Position_Shaker::Base_Position);
}
