/*
 * Ties a collider to the physics world and works out its place and size. Enabling registers it,
 * disabling removes it, and Refresh asks for a rebuild after its fields change. Bounds reads the
 * live transform and Shape, not the physics world, so it needs no registration.
 */
#include "platform/physics/Collider.h"

#include "platform/reflect/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Rigid_Body.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

STOMP_REGISTER_COMPONENT(Collider);

void Collider::Reflect(Reflector& r)
{
    r.Field("Is_Trigger", &Collider::Is_Trigger);
    r.Field("Center", &Collider::Center);
    r.Method("Refresh", &Collider::Refresh);
}

void Collider::On_Enable()
{
    Physics_World::Of(Engine::Get()).Add_Collider(*this);
}

void Collider::On_Disable()
{
    // Current, unlike Of, doesn't create a world, so switching off during teardown adds none.
    if (Physics_World* w = Physics_World::Current())
        w->Remove_Collider(*this);
}

void Collider::Refresh()
{
    if (Physics_World* w = Physics_World::Current(); w && m_Entry)
        w->Collider_Changed(*this);
}

Vec3 Collider::World_Scale() const
{
    // A mirrored object has negative scale; sizes must stay positive.
    Vec3 s = Get_Transform().Lossy_Scale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

bool Collider::Bounds_Of(const Game_Object& root, bool include_inactive, ::Bounds& out)
{
    return Bounds_Of(root.Get_Components_In_Children<Collider>(include_inactive), out);
}

bool Collider::Bounds_Of(const std::vector<Collider*>& colliders, ::Bounds& out)
{
    bool any = false;
    for (const Collider* c : colliders)
    {
        const ::Bounds b = c->Bounds();
        // The first box replaces out, so its old contents never widen the result.
        if (any)
            out.Encapsulate(b);
        else
            out = b;
        any = true;
    }
    return any;
}

Rigid_Body* Collider::Attached_Rigid_Body() const
{
    // A disabled body is passed over and the search goes on upwards.
    for (const Game_Object* o = &Object(); o; o = o->Parent())
        for (Rigid_Body* b : o->Get_Components<Rigid_Body>())
            if (b->Is_Active_And_Enabled())
                return b;
    return nullptr;
}

::Bounds Collider::Bounds() const
{
    const Transform& t = Get_Transform();
    const Quat r = t.Rotation();
    const Vec3 centre = t.Position() + r * Vec3::Scale(t.Lossy_Scale(), Center);
    const Collider_Shape s = Shape();
    // Extent of a rotated local vector along each world axis.
    const Vec3 ax = r * Vec3::Right(), ay = r * Vec3::Up(), az = r * Vec3::Forward();
    auto along = [&](Vec3 local)
    {
        // A box with half extents of 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414
        // along x.
        return Vec3{std::fabs(ax.x) * local.x + std::fabs(ay.x) * local.y + std::fabs(az.x) * local.z,
                    std::fabs(ax.y) * local.x + std::fabs(ay.y) * local.y + std::fabs(az.y) * local.z,
                    std::fabs(ax.z) * local.x + std::fabs(ay.z) * local.y + std::fabs(az.z) * local.z};
    };
    Vec3 ext;
    switch (s.kind)
    {
    case Collider_Shape::Kind::Sphere:
        ext = {s.radius, s.radius, s.radius};
        break;
    case Collider_Shape::Kind::Capsule:
    {
        Vec3 half_segment{};
        // Height 2 and radius 0.5 leave a half segment of 0.5, so upright the box reaches 1 up; a
        // height under two radii leaves a sphere.
        const float h = std::max(0.0f, s.height * 0.5f - s.radius);
        (s.axis == 0 ? half_segment.x : s.axis == 2 ? half_segment.z : half_segment.y) = h;
        ext = along(half_segment) + Vec3{s.radius, s.radius, s.radius};
        break;
    }
    case Collider_Shape::Kind::Box:
    default:
        ext = along(s.half_extents);
        break;
    }
    return {centre - ext, centre + ext};
}
