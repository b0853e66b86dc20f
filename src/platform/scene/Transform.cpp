/*
 * Derives world poses lazily from local values. Setters turn a world value into a local one, store
 * it and mark the subtree dirty; the next world read rebuilds the pose, parents first. A clean
 * transform thus needs clean ancestors, which lets marking stop at one already dirty.
 */
#include "platform/scene/Transform.h"

#include "platform/math/Math_Utils.h"
#include "platform/scene/Game_Object.h"

using Math_Utils::Same_Bits;

Transform* Transform::Parent() const
{
    Game_Object* p = m_Owner->Parent();
    return p ? &p->Get_Transform() : nullptr;
}

void Transform::Compute_World() const
{
    if (Transform* p = Parent())
    {
        // The parent's m_World is read directly below, so it must be brought up to date first.
        p->Update_World();
        m_World = Child_Pose(p->m_World, m_Local_Position, m_Local_Rotation, m_Local_Scale);
    }
    else
        m_World = {m_Local_Position, m_Local_Rotation, m_Local_Scale};
    m_World_Dirty = false;
}

void Transform::Mark_World_Dirty()
{
    if (m_World_Dirty)
        return;
    m_World_Dirty = true;
    Notify_Pose_Listener();
    for (size_t i = 0; i < m_Owner->Child_Count(); ++i)
        m_Owner->Child(i)->Get_Transform().Mark_World_Dirty();
}

Vec3 Transform::Transform_Point(Vec3 local) const
{
    return Position() + Rotation() * Vec3::Scale(Lossy_Scale(), local);
}

Vec3 Transform::Inverse_Transform_Point(Vec3 world) const
{
    Update_World();
    return Local_Point(m_World, world);
}

// A clean world pose was derived from these same local values, so recomputing it would give
// the same bits: only a real change dirties what hangs below.
void Transform::Set_Position(Vec3 p)
{
    Transform* parent = Parent();
    // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local x = 2.
    const Vec3 local = parent ? parent->Inverse_Transform_Point(p) : p;
    if (Same_Bits(local, m_Local_Position))
        return;
    m_Local_Position = local;
    Mark_World_Dirty();
}

void Transform::Set_Rotation(Quat q)
{
    Transform* parent = Parent();
    const Quat local = parent ? Local_Rotation_Under(parent->Rotation(), q) : q.Normalized();
    if (Same_Bits(local, m_Local_Rotation))
        return;
    m_Local_Rotation = local;
    Mark_World_Dirty();
}

void Transform::Place_Local(Vec3 position, Quat rotation)
{
    if (Same_Bits(position, m_Local_Position) && Same_Bits(rotation, m_Local_Rotation))
        return;
    m_Local_Position = position;
    m_Local_Rotation = rotation;
    Mark_World_Dirty();
}

void Transform::Place_Local(Vec3 position, Quat rotation, const Pose& world)
{
    Place_Local(position, rotation);
    // What hangs below stays dirty; this one already knows its pose.
    m_World = world;
    // The parent must be clean here: under a dirty one, later marking would stop above and leave
    // this pose stale.
    m_World_Dirty = false;
}

void Transform::Look_At(Vec3 world_target, Vec3 up)
{
    Vec3 d = world_target - Position();
    // Compares squared length, so a target within 1e-6 units gives no usable direction and the
    // rotation stays.
    if (d.Sqr_Magnitude() > 1e-12f)
        Set_Rotation(Quat::Look_Rotation(d, up));
}
