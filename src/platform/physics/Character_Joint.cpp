/*
 * Exposes the joint's settings to reflection and enters or leaves the physics world as the
 * component is switched on or off. The constraint itself is built later by the world, once the
 * bodies it needs are there.
 */
#include "platform/physics/Character_Joint.h"

#include "platform/reflect/Reflection.h"

#include "platform/scene/Engine.h"

STOMP_REGISTER_COMPONENT(Character_Joint);

void Character_Joint::Reflect(Reflector& r)
{
    r.Field("Connected_Body", &Character_Joint::Connected_Body);
    r.Field("Anchor", &Character_Joint::Anchor);
    r.Field("Axis", &Character_Joint::Axis);
    r.Field("Swing_Limit", &Character_Joint::Swing_Limit);
    r.Field("Twist_Limit", &Character_Joint::Twist_Limit);
    r.Field("Enable_Collision", &Character_Joint::Enable_Collision);
}

void Character_Joint::On_Enable()
{
    Physics_World::Of(Engine::Get()).Add_Joint(*this);
}

void Character_Joint::On_Disable()
{
    // Current, unlike Of, does not create a world just to leave it.
    if (Physics_World* w = Physics_World::Current())
        w->Remove_Joint(*this);
}
