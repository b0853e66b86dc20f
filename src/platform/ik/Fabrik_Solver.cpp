#include "platform/ik/Fabrik_Solver.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math_Utils.h"
#include "platform/math/Quat.h"
#include "platform/scene/Game_Object.h"

STOMP_REGISTER_COMPONENT(Fabrik_Solver);

namespace
{
// The shortest rotation taking direction a onto direction b.
Quat From_To(Vec3 a, Vec3 b)
{
    a = a.Normalized();
    b = b.Normalized();
    const float d = Vec3::Dot(a, b);
    if (d > 0.999999f)
        return Quat::Identity();
    if (d < -0.999999f)
    {
        Vec3 axis = Vec3::Cross(Vec3::Right(), a);
        if (axis.Sqr_Magnitude() < 1e-6f)
            axis = Vec3::Cross(Vec3::Up(), a);
        return Quat::Angle_Axis(180.0f, axis);
    }
    const Vec3 c = Vec3::Cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

// The point on the segment from a towards b at distance length from a. Inline: the reaching
// passes run it a few times per bone each frame.
inline Vec3 Along(Vec3 a, Vec3 b, float length, Vec3 fallback_dir)
{
    Vec3 d = b - a;
    const float m = d.Magnitude();
    d = m > 1e-6f ? d / m : fallback_dir;
    return a + d * length;
}
} // namespace

void Fabrik_Solver::Reflect(Reflector& r)
{
    r.Field("Joints", &Fabrik_Solver::Joints)
        .Field("Target", &Fabrik_Solver::Target)
        .Field("Pole", &Fabrik_Solver::Pole)
        .Field("Iterations", &Fabrik_Solver::Iterations)
        .Field("Tolerance", &Fabrik_Solver::Tolerance)
        .Field("Match_Target_Rotation", &Fabrik_Solver::Match_Target_Rotation);
}

void Fabrik_Solver::Late_Update()
{
    Solve();
}

void Fabrik_Solver::Solve()
{
    Game_Object* target = Target.Get();
    if (!target || Joints.size() < 2)
        return;
    std::vector<Game_Object*>& joints = m_Joint_Scratch;
    joints.clear();
    for (auto& j : Joints)
    {
        if (!j)
            return; // a lost joint: leave the rest of the leg alone
        joints.push_back(j.Get());
    }
    const size_t n = joints.size();
    std::vector<Vec3>& p = m_Point_Scratch;
    p.resize(n);
    for (size_t i = 0; i < n; ++i)
        p[i] = joints[i]->Get_Transform().Position();
    if (m_Lengths.size() != n - 1)
    {
        m_Lengths.resize(n - 1);
        for (size_t i = 0; i + 1 < n; ++i)
            m_Lengths[i] = Vec3::Distance(p[i], p[i + 1]);
    }

    const Vec3 goal = target->Get_Transform().Position();
    if (Game_Object* pole = Pole.Get())
    {
        // A chain lying straight has no side to bend to: give the knee a start towards the pole.
        const Vec3 pole_pos = pole->Get_Transform().Position();
        for (size_t i = 1; i + 1 < n; ++i)
        {
            const Vec3 axis = (p[i + 1] - p[i - 1]).Normalized();
            const Vec3 off = p[i] - p[i - 1];
            const Vec3 side = off - axis * Vec3::Dot(off, axis);
            if (side.Magnitude() < 1e-3f * std::max(m_Lengths[i - 1], 1e-3f))
            {
                Vec3 to_pole = pole_pos - p[i];
                to_pole = to_pole - axis * Vec3::Dot(to_pole, axis);
                p[i] += to_pole.Normalized() * (0.01f * m_Lengths[i - 1]);
            }
        }
        Reach(p, goal);
        Bend_Towards_Pole(p, pole_pos);
    }
    else
        Reach(p, goal);

    // Turn each joint so that its child lies along the solved bone, root first: turning a
    // parent carries its children along.
    for (size_t i = 0; i + 1 < n; ++i)
    {
        Transform& t = joints[i]->Get_Transform();
        const Vec3 here = t.Position();
        const Vec3 now = joints[i + 1]->Get_Transform().Position() - here;
        const Vec3 want = p[i + 1] - here;
        if (now.Sqr_Magnitude() > 1e-12f && want.Sqr_Magnitude() > 1e-12f)
            t.Set_Rotation((From_To(now, want) * t.Rotation()).Normalized());
        // Joints that are not each other's children (or a chain that drifted) are placed outright.
        joints[i + 1]->Get_Transform().Set_Position(p[i + 1]);
    }
    if (Match_Target_Rotation)
        joints[n - 1]->Get_Transform().Set_Rotation(target->Get_Transform().Rotation());
}

float Fabrik_Solver::Chain_Length() const
{
    float total = 0.0f;
    if (!m_Lengths.empty())
    {
        for (float l : m_Lengths)
            total += l;
        return total;
    }
    for (size_t i = 0; i + 1 < Joints.size(); ++i)
        if (Joints[i] && Joints[i + 1])
            total += Vec3::Distance(Joints[i]->Get_Transform().Position(),
                                    Joints[i + 1]->Get_Transform().Position());
    return total;
}

void Fabrik_Solver::Reach(std::vector<Vec3>& p, Vec3 target) const
{
    const size_t n = p.size();
    const Vec3 root = p[0];
    float total = 0.0f;
    for (float l : m_Lengths)
        total += l;
    const Vec3 towards = (target - root).Normalized();
    if (Vec3::Distance(root, target) >= total)
    {
        // Out of reach: the straight chain pointing at the target.
        for (size_t i = 0; i + 1 < n; ++i)
            p[i + 1] = Along(p[i], target, m_Lengths[i], towards);
        return;
    }
    const int iterations = std::max(1, Iterations);
    for (int it = 0; it < iterations; ++it)
    {
        if (Vec3::Distance(p[n - 1], target) <= Tolerance)
            break;
        // Forward reaching: tip onto the target, back towards the root. Where the root would
        // land is never used, as the backward pass puts it back in place first.
        p[n - 1] = target;
        for (size_t i = n - 1; i-- > 1;)
            p[i] = Along(p[i + 1], p[i], m_Lengths[i], -towards);
        // Backward reaching: root back in place, out to the tip.
        p[0] = root;
        for (size_t i = 0; i + 1 < n; ++i)
            p[i + 1] = Along(p[i], p[i + 1], m_Lengths[i], towards);
    }
}

void Fabrik_Solver::Bend_Towards_Pole(std::vector<Vec3>& p, Vec3 pole) const
{
    // Turning a middle joint about the line through its neighbours keeps both bone lengths.
    for (size_t i = 1; i + 1 < p.size(); ++i)
    {
        const Vec3 a = p[i - 1];
        const Vec3 axis = (p[i + 1] - a).Normalized();
        if (axis.Sqr_Magnitude() < 0.5f)
            continue;
        auto flat = [&](Vec3 v)
        {
            const Vec3 d = v - a;
            return d - axis * Vec3::Dot(d, axis);
        };
        const Vec3 joint_side = flat(p[i]);
        const Vec3 pole_side = flat(pole);
        if (joint_side.Sqr_Magnitude() < 1e-12f || pole_side.Sqr_Magnitude() < 1e-12f)
            continue;
        const Vec3 js = joint_side.Normalized();
        const Vec3 ps = pole_side.Normalized();
        const float angle = std::atan2(Vec3::Dot(Vec3::Cross(js, ps), axis), Vec3::Dot(js, ps));
        const Quat turn = Quat::Angle_Axis(angle * Math_Utils::Rad_To_Deg, axis);
        p[i] = a + turn * (p[i] - a);
    }
}
