/*
 * Keeps each world pose as a cache derived from the local one. Setters store a local value and
 * mark the subtree dirty; a later read recomputes the pose, parents first, and clears the flag.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/Game_Object.h"

Transform* Transform::Parent() const
{
    Game_Object* p = m_Owner->Parent();
    return p ? &p->Get_Transform() : nullptr;
}

void Transform::Compute_World() const
{
    if (Transform* p = Parent())
    {
        // The parent's cached fields are read directly below, so they must be current first.
        p->Update_World();
        m_World_Rotation = (p->m_World_Rotation * m_Local_Rotation).Normalized();
        m_World_Scale = Vec3::Scale(p->m_World_Scale, m_Local_Scale);
        m_World_Position =
            p->m_World_Position + p->m_World_Rotation * Vec3::Scale(p->m_World_Scale, m_Local_Position);
    }
    else
    {
        m_World_Rotation = m_Local_Rotation;
        m_World_Scale = m_Local_Scale;
        m_World_Position = m_Local_Position;
    }
    m_World_Dirty = false;
}

void Transform::Mark_World_Dirty()
{
    // The listener hears only the change from clean to dirty; further moves go unannounced until a
    // read cleans the pose.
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
    Vec3 d = Rotation().Inverse() * (world - Position());
    Vec3 s = Lossy_Scale();
    // An axis of zero scale yields 0: offset (4, 3, 5) under scale (2, 0, 1) becomes (2, 0, 5).
    auto safe_div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safe_div(d.x, s.x), safe_div(d.y, s.y), safe_div(d.z, s.z)};
}

void Transform::Set_Position(Vec3 p)
{
    Transform* parent = Parent();
    m_Local_Position = parent ? parent->Inverse_Transform_Point(p) : p;
    Mark_World_Dirty();
}

void Transform::Set_Rotation(Quat q)
{
    Transform* parent = Parent();
    // World is parent times local, so the parent's inverse goes on the left.
    m_Local_Rotation = parent ? (parent->Rotation().Inverse() * q).Normalized() : q.Normalized();
    Mark_World_Dirty();
}
