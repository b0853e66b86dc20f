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

    // Where an object stands in the world, and the arithmetic that derives it from its parent's
    // and undoes it. The cached world poses and anything that works out poses ahead of the
    // transforms (the leg solver) share it, so both arrive at the same bits.
    struct Pose
    {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1.0f, 1.0f, 1.0f};
    };
    static Pose Child_Pose(const Pose& parent, Vec3 local_position, Quat local_rotation, Vec3 local_scale)
    {
        return {parent.position + parent.rotation * Vec3::Scale(parent.scale, local_position),
                Child_Rotation(parent.rotation, local_rotation), Vec3::Scale(parent.scale, local_scale)};
    }
    static Quat Child_Rotation(Quat parent_rotation, Quat local_rotation)
    {
        return (parent_rotation * local_rotation).Normalized();
    }
    // A world point as seen from a pose (zero along an axis scaled to nothing).
    static Vec3 Local_Point(const Pose& pose, Vec3 world)
    {
        const Vec3 d = pose.rotation.Inverse() * (world - pose.position);
        const Vec3 s = pose.scale;
        auto safe_div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        return {safe_div(d.x, s.x), safe_div(d.y, s.y), safe_div(d.z, s.z)};
    }
    // The local rotation under a parent turned by parent_rotation that gives this world rotation.
    static Quat Local_Rotation_Under(Quat parent_rotation, Quat world)
    {
        return (parent_rotation.Inverse() * world).Normalized();
    }

    Pose World() const
    {
        Update_World();
        return m_World;
    }
    Vec3 Position() const
    {
        Update_World();
        return m_World.position;
    }
    Quat Rotation() const
    {
        Update_World();
        return m_World.rotation;
    }
    Vec3 Lossy_Scale() const
    {
        Update_World();
        return m_World.scale;
    }
    Vec3 Euler_Angles() const { return Rotation().Euler_Angles(); }
    // Setting a pose that leaves the local values bit for bit as they are changes nothing, and
    // leaves the cached world poses below alone.
    void Set_Position(Vec3 p);
    void Set_Rotation(Quat q);
    // Local position and rotation exactly as given (no normalising): for values worked out with
    // the pose arithmetic above. Like the setters, bit-identical values change nothing.
    void Place_Local(Vec3 position, Quat rotation);
    // The same, with the world pose worked out too: `world` must be Child_Pose of the parent's
    // world pose as it stands and these local values, as Compute_World would give it.
    void Place_Local(Vec3 position, Quat rotation, const Pose& world);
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
    Vec3 Transform_Direction(Vec3 local) const { return Rotation() * local; }
    Vec3 Inverse_Transform_Direction(Vec3 world) const { return Rotation().Inverse() * world; }

    void Translate(Vec3 world_delta) { Set_Position(Position() + world_delta); }
    void Rotate(Vec3 euler_deg) { Set_Local_Rotation(m_Local_Rotation * Quat::Euler(euler_deg)); }
    void Look_At(Vec3 world_target, Vec3 up = Vec3::Up());

    // The world pose is cached; this object and everything below it must recompute it.
    // A dirty transform's descendants are always dirty too, so marking stops early.
    // The pose listener hears of each transform that turns dirty.
    void Mark_World_Dirty();

    // One watcher of this object's pose (physics), and its note for the object; null for none.
    void Set_Pose_Listener(Pose_Listener* listener, void* note = nullptr)
    {
        m_Pose_Listener = listener;
        m_Pose_Note = listener ? note : nullptr;
    }
    Pose_Listener* Get_Pose_Listener() const { return m_Pose_Listener; }
    void Notify_Pose_Listener() const
    {
        if (m_Pose_Listener)
            m_Pose_Listener->Pose_Changed(*m_Owner, m_Pose_Note);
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
    void* m_Pose_Note = nullptr;
    Vec3 m_Local_Position{};
    Quat m_Local_Rotation{};
    Vec3 m_Local_Scale{1.0f, 1.0f, 1.0f};
    mutable bool m_World_Dirty = true;
    mutable Pose m_World;
};
