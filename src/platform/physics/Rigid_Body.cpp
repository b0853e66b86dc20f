/*
 * Hands a body's calls on to the engine's physics world, which holds its velocity and sleep state;
 * the component keeps only its settings and one waiting move target. Enabling adds the body, and
 * the world too on first use. The other calls look up a world that may not exist yet, and then do
 * nothing or return zero or false.
 */
#include "platform/physics/Rigid_Body.h"

#include "platform/reflect/Reflection.h"

#include "platform/scene/Engine.h"

STOMP_REGISTER_COMPONENT(Rigid_Body);

void Rigid_Body::Reflect(Reflector& r)
{
    r.Field("Mass", &Rigid_Body::Mass);
    r.Field("Is_Kinematic", &Rigid_Body::Is_Kinematic);
    r.Field("Use_Gravity", &Rigid_Body::Use_Gravity);
    r.Field("Drag", &Rigid_Body::Drag);
    r.Field("Angular_Drag", &Rigid_Body::Angular_Drag);
    r.Method("Set_Kinematic", &Rigid_Body::Set_Kinematic);
    r.Method("Wake_Up", &Rigid_Body::Wake_Up);
}

void Rigid_Body::On_Enable()
{
    Physics_World::Of(Engine::Get()).Add_Body(*this);
}

void Rigid_Body::On_Disable()
{
    // Drops a target not yet taken, so a body enabled again does not jump to an old place.
    m_Has_Move_Position = false;
    if (Physics_World* w = Physics_World::Current())
        w->Remove_Body(*this);
}

void Rigid_Body::Move_Position(Vec3 position)
{
    // Only one target is kept: a second call before the step replaces the first.
    m_Move_Position = position;
    m_Has_Move_Position = true;
}

void Rigid_Body::Set_Kinematic(bool kinematic)
{
    // Taken up by the next physics step, which sees the field change.
    Is_Kinematic = kinematic;
}

// Before the body first enters the world these read zero and change nothing.
Vec3 Rigid_Body::Velocity() const
{
    Physics_World* w = Physics_World::Current();
    return w ? w->Body_Velocity(*this) : Vec3{};
}

void Rigid_Body::Set_Velocity(Vec3 v)
{
    if (Physics_World* w = Physics_World::Current())
        w->Set_Body_Velocity(*this, v);
}

bool Rigid_Body::Is_Sleeping() const
{
    Physics_World* w = Physics_World::Current();
    return w && w->Body_Sleeping(*this);
}

void Rigid_Body::Wake_Up()
{
    if (Physics_World* w = Physics_World::Current())
        w->Body_Wake_Up(*this);
}
