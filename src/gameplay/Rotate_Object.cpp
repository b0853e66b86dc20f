#include "gameplay/Rotate_Object.h"

#include "platform/reflect/Reflection.h"
#include "platform/render/Far_Ticking.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

STOMP_REGISTER_COMPONENT(Rotate_Object);

void Rotate_Object::Reflect(Reflector& r)
{
    r.Field("Speed", &Rotate_Object::Speed).Field("Z_Rot", &Rotate_Object::Z_Rot);
}

void Rotate_Object::Update()
{
    // Far away it rests and keeps the time, then turns by all of it once near again.
    m_Resting_Time += Time::Delta_Time();
    if (Far_Ticking::Is_Far(Get_Transform()))
        return;
    Z_Rot += Speed * m_Resting_Time;
    m_Resting_Time = 0.0f;
    Get_Transform().Set_Local_Euler_Angles({0.0f, 0.0f, Z_Rot});
}
