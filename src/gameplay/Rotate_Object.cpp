#include "gameplay/Rotate_Object.h"

#include "platform/scene/Time.h"

STOMP_REGISTER_COMPONENT(Rotate_Object);

void Rotate_Object::Reflect(Reflector& r)
{
    r.Field("Speed", &Rotate_Object::Speed).Field("Z_Rot", &Rotate_Object::Z_Rot);
}

void Rotate_Object::Update()
{
    Z_Rot += Speed * Time::Delta_Time();
    Get_Transform().Set_Local_Euler_Angles({0.0f, 0.0f, Z_Rot});
}
