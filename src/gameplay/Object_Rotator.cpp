#include "gameplay/Object_Rotator.h"

#include "platform/reflect/Reflection.h"
#include "platform/render/Far_Ticking.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

STOMP_REGISTER_COMPONENT(Object_Rotator);

void Object_Rotator::Reflect(Reflector& r)
{
    r.Field("Rotation", &Object_Rotator::Rotation);
}

void Object_Rotator::Update()
{
    // Far away it rests and keeps the time, then turns by all of it once near again.
    Transform& t = Get_Transform();
    m_Resting_Time += Time::Delta_Time();
    if (Far_Ticking::Is_Far(t))
        return;
    // Angles are read back every frame, so they follow the engine's Euler convention.
    t.Set_Local_Euler_Angles(t.Local_Euler_Angles() + Rotation * m_Resting_Time);
    m_Resting_Time = 0.0f;
}
