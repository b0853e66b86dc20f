#include "gameplay/Object_Rotator.h"

#include "platform/scene/Time.h"

STOMP_REGISTER_COMPONENT(Object_Rotator);

void Object_Rotator::Reflect(Reflector& r)
{
    r.Field("Rotation", &Object_Rotator::Rotation);
}

void Object_Rotator::Update()
{
    // Angles are read back every frame, so they follow the engine's Euler convention.
    Transform& t = Get_Transform();
    t.Set_Local_Euler_Angles(t.Local_Euler_Angles() + Rotation * Time::Delta_Time());
}
