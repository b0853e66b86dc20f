#pragma once

#include <cmath>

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
        const float m = std::sqrt(x * x + y * y + z * z + w * w);
        if (m < 1e-8f)
            return Identity();
        return {x / m, y / m, z / m, w / m};
    }

    Quat operator*(Quat o) const
    {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vec3 operator*(Vec3 v) const
    {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    constexpr bool operator==(const Quat&) const = default;
};
