/*
 * Copies the position of the assigned body to this object at every update, leaving rotation alone,
 * and does nothing while no body is set.
 */
#include "gameplay/Body_Balancer.h"

#include "platform/physics/Rigid_Body.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Transform.h"

STOMP_REGISTER_COMPONENT(Body_Balancer);

void Body_Balancer::Reflect(Reflector& r)
{
    r.Field("Body", &Body_Balancer::Body);
}

void Body_Balancer::Update()
{
    if (Body)
        Get_Transform().Set_Position(Body->Get_Transform().Position());
}
