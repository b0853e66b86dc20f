#pragma once

#include <cmath>
#include <cstring>

#include "platform/math/Vec3.h"

// Rotation quaternion. Euler angles follow the engine convention: degrees, applied
// about z first, then x, then y (so q = qy * qx * qz).
struct Quat
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat Euler(float x_deg, float y_deg, float z_deg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quat Angle_Axis(float deg, Vec3 axis);
    static Quat Look_Rotation(Vec3 forward, Vec3 up = Vec3::Up());
    // The shortest rotation taking direction a onto direction b.
    static Quat From_To_Rotation(Vec3 a, Vec3 b);
    static Quat Slerp(Quat a, Quat b, float t);
    static float Angle(Quat a, Quat b);
    static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Angles in degrees; x is read back within -90..90 and reported as 0..90 or 270..360,
    // y and z in 0..360.
    Vec3 Euler_Angles() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    // Inline: it runs for every transform and joint each frame.
    Quat Normalized() const
    {
        // The four squares in one instruction, summed in the order written out:
        // ((x*x + y*y) + z*z) + w*w.
        const Lanes q = Load(*this);
        const Lanes sq = q * q;
        const float m = std::sqrt(((sq[0] + sq[1]) + sq[2]) + sq[3]);
        if (m < 1e-8f)
            return Identity();
        // The four divisions in one instruction: each lane is rounded as it would be alone.
        const Lanes r = q / m;
        return {r[0], r[1], r[2], r[3]};
    }

    // Both products work on all components at once: in each lane the same products, sums and
    // differences in the same order as the component written out alone (x = w*o.x + x*o.w +
    // y*o.z - z*o.y, and so on), so each is rounded exactly as it would be alone.
    Quat operator*(Quat o) const
    {
        const Lanes a = Load(*this), b = Load(o);
        const Lanes t1 = Shuffle<3, 3, 3, 3>(a) * b;
        const Lanes t2 = Shuffle<0, 0, 0, 0>(a) * Shuffle<3, 2, 1, 0>(b);
        const Lanes t3 = Shuffle<1, 1, 1, 1>(a) * Shuffle<2, 3, 0, 1>(b);
        const Lanes t4 = Shuffle<2, 2, 2, 2>(a) * Shuffle<1, 0, 3, 2>(b);
        const Lanes r =
            Add_Or_Sub(Add_Or_Sub(Add_Or_Sub(t1, t2, Lane_Mask{0, -1, 0, -1}), t3, Lane_Mask{0, 0, -1, -1}),
                       t4, Lane_Mask{-1, 0, 0, -1});
        return {r[0], r[1], r[2], r[3]};
    }
    // v + t*w + u x t with u the vector part and t = (u x v) * 2.
    Vec3 operator*(Vec3 v) const
    {
        const Lanes q = Load(*this);
        const Lanes u = reinterpret_cast<Lanes>(reinterpret_cast<Lane_Mask>(q) & Lane_Mask{-1, -1, -1, 0});
        const Lanes a{v.x, v.y, v.z, 0.0f};
        const Lanes t = Cross(u, a) * 2.0f;
        const Lanes r = (a + t * Shuffle<3, 3, 3, 3>(q)) + Cross(u, t);
        return {r[0], r[1], r[2]};
    }
    constexpr bool operator==(const Quat&) const = default;

private:
    typedef float Lanes __attribute__((vector_size(16)));
    typedef int Lane_Mask __attribute__((vector_size(16)));
    // a - b in the lanes the mask sets, a + b in the others.
    static Lanes Add_Or_Sub(Lanes a, Lanes b, Lane_Mask sub)
    {
        return reinterpret_cast<Lanes>((reinterpret_cast<Lane_Mask>(a + b) & ~sub) |
                                       (reinterpret_cast<Lane_Mask>(a - b) & sub));
    }
    static Lanes Load(const Quat& q)
    {
        Lanes l;
        std::memcpy(&l, &q, sizeof l);
        return l;
    }
    template <int A, int B, int C, int D> static Lanes Shuffle(Lanes l)
    {
        return __builtin_shufflevector(l, l, A, B, C, D);
    }
    // The cross product of the first three lanes, lane by lane as Vec3::Cross.
    static Lanes Cross(Lanes a, Lanes b)
    {
        return Shuffle<1, 2, 0, 3>(a) * Shuffle<2, 0, 1, 3>(b) -
               Shuffle<2, 0, 1, 3>(a) * Shuffle<1, 2, 0, 3>(b);
    }
};
