#pragma once

#include "platform/math/Vec3.h"
#include "platform/physics/Physics_World.h"
#include "platform/physics/Rigid_Body.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// A ball joint with a swing cone and a twist range, holding this object's Rigid_Body to
// Connected_Body (or to its place in the world when none is set). Both anchors are taken
// where the bodies stand when the joint enters the world, so a limb switched from kinematic
// to dynamic falls from its current pose without snapping.
class Character_Joint : public Component
{
public:
    Ref<Rigid_Body> Connected_Body;
    Vec3 Anchor{};                 // in this object's space
    Vec3 Axis{1.0f, 0.0f, 0.0f};   // twist axis, in this object's space
    float Swing_Limit = 45.0f;     // degrees either way; 180 or more leaves the swing free
    float Twist_Limit = 30.0f;     // degrees either way
    bool Enable_Collision = false; // between the two joined bodies

    static void Reflect(Reflector& r);

    void On_Enable() override;
    void On_Disable() override;

private:
    friend class Physics_World;
    Physics_World::Joint_Entry* m_Entry = nullptr;
};
