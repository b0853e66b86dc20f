#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Physics_World.h"
#include "platform/scene/Component.h"

// A body the physics moves (dynamic) or the game moves (kinematic), made of the colliders
// on its object and on children without a body of their own. Triggers among them are not
// part of the body's mass; they follow the object.
class Rigid_Body : public Component
{
public:
    float Mass = 1.0f;
    bool Is_Kinematic = false;
    bool Use_Gravity = true;
    float Drag = 0.0f;
    float Angular_Drag = 0.05f;

    static void Reflect(Reflector& r);

    // Kinematic moves: the body reaches the pose at the next physics step, pushing dynamic
    // bodies in its way. The object's transform changes at that step too.
    void Move_Position(Vec3 position);
    // Switches between game-driven and physics-driven at once (the ragdoll).
    void Set_Kinematic(bool kinematic);

    Vec3 Velocity() const;
    void Set_Velocity(Vec3 v);
    bool Is_Sleeping() const;
    void Wake_Up();

    void On_Enable() override;
    void On_Disable() override;

private:
    friend class Physics_World;
    Physics_World::Body_Entry* m_Entry = nullptr;
    bool m_Has_Move_Position = false;
    Vec3 m_Move_Position{};
};
