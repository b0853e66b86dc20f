#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Pose_Listener.h"

class Game_Object;

// Position, rotation and scale of one object, relative to its parent. World values are
// derived on demand by walking up the parents.
class Transform
{
public:
    explicit Transform(Game_Object* owner) : m_Owner(owner) {}

    Game_Object& Object() const { return *m_Owner; }
    Transform* Parent() const;

    Vec3 Local_Position() const { return m_Local_Position; }
    Quat Local_Rotation() const { return m_Local_Rotation; }
    Vec3 Local_Scale() const { return m_Local_Scale; }
    Vec3 Local_Euler_Angles() const { return m_Local_Rotation.Euler_Angles(); }
    // Unchanged values leave the cached world poses below alone.
    void Set_Local_Position(Vec3 p)
    {
        if (p == m_Local_Position)
            return;
        m_Local_Position = p;
        Mark_World_Dirty();
    }
    void Set_Local_Rotation(Quat q)
    {
        q = q.Normalized();
        if (q == m_Local_Rotation)
            return;
        m_Local_Rotation = q;
        Mark_World_Dirty();
    }
    void Set_Local_Scale(Vec3 s)
    {
        if (s == m_Local_Scale)
            return;
        m_Local_Scale = s;
        Mark_World_Dirty();
    }
    void Set_Local_Euler_Angles(Vec3 deg)
    {
        m_Local_Rotation = Quat::Euler(deg);
        Mark_World_Dirty();
    }

    Vec3 Position() const
    {
        Update_World();
        return m_World_Position;
    }
    Quat Rotation() const
    {
        Update_World();
        return m_World_Rotation;
    }
    Vec3 Lossy_Scale() const
    {
        Update_World();
        return m_World_Scale;
    }
    Vec3 Euler_Angles() const { return Rotation().Euler_Angles(); }
    void Set_Position(Vec3 p);
    void Set_Rotation(Quat q);
    void Set_Euler_Angles(Vec3 deg) { Set_Rotation(Quat::Euler(deg)); }
    void Set_Position_And_Rotation(Vec3 p, Quat q)
    {
        Set_Position(p);
        Set_Rotation(q);
    }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }

    Vec3 Transform_Point(Vec3 local) const;
    Vec3 Inverse_Transform_Point(Vec3 world) const;

    void Rotate(Vec3 euler_deg) { Set_Local_Rotation(m_Local_Rotation * Quat::Euler(euler_deg)); }

    // The world pose is cached; this object and everything below it must recompute it.
    // A dirty transform's descendants are always dirty too, so marking stops early.
    // The pose listener hears of each transform that turns dirty.
    void Mark_World_Dirty();

    // One watcher of this object's pose (physics); null for none.
    void Set_Pose_Listener(Pose_Listener* listener) { m_Pose_Listener = listener; }
    Pose_Listener* Get_Pose_Listener() const { return m_Pose_Listener; }
    void Notify_Pose_Listener() const
    {
        if (m_Pose_Listener)
            m_Pose_Listener->Pose_Changed(*m_Owner);
    }

private:
    void Update_World() const
    {
        if (m_World_Dirty)
            Compute_World();
    }
    void Compute_World() const;

    Game_Object* m_Owner;
    Pose_Listener* m_Pose_Listener = nullptr;
    Vec3 m_Local_Position{};
    Quat m_Local_Rotation{};
    Vec3 m_Local_Scale{1.0f, 1.0f, 1.0f};
    mutable bool m_World_Dirty = true;
    mutable Vec3 m_World_Position{};
    mutable Quat m_World_Rotation{};
    mutable Vec3 m_World_Scale{1.0f, 1.0f, 1.0f};
};
