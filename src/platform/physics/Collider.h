#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider_Shape.h"
#include "platform/physics/Physics_World.h"
#include "platform/scene/Component.h"

// Base of the collision volumes. A collider belongs to the nearest enabled Rigid_Body on its
// object or a parent; without one it is static. Switching the component off (or its object)
// takes it out of the world. Fields are read when the collider enters the world; after
// changing them at run time call Refresh().
class Collider : public Component
{
public:
    bool Is_Trigger = false;
    Vec3 Center{}; // offset in the object's own space

    static void Reflect(Reflector& r);

    // World-space box around the shape as its object stands now.
    ::Bounds Bounds() const;
    // The box around every collider of an object and its descendants (inactive ones too when
    // asked); false when there is none.
    static bool Bounds_Of(const Game_Object& root, bool include_inactive, ::Bounds& out);
    // The same for colliders already found, in their order.
    static bool Bounds_Of(const std::vector<Collider*>& colliders, ::Bounds& out);
    // The shape scaled by the object's world scale.
    virtual Collider_Shape Shape() const = 0;
    // Rebuilds the collider from its fields at the next physics step.
    void Refresh();

    Rigid_Body* Attached_Rigid_Body() const;

    void On_Enable() override;
    void On_Disable() override;

protected:
    Vec3 World_Scale() const;

private:
    friend class Physics_World;
    Physics_World::Collider_Entry* m_Entry = nullptr;
    uint64_t m_Physics_Id = 0; // stable order of trigger events across runs
};
