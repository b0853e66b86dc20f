/*
 * Registers the rotation shaker and adds its base to the inherited swing settings.
 */
#include "gameplay/Object_Rotate_Shaker.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Object_Rotate_Shaker);

void Object_Rotate_Shaker::Reflect(Reflector& r)
{
    Object_Shaker::Reflect(r);
    r.Field("Base_Rotation", &Object_Rotate_Shaker::Base_Rotation);
}
