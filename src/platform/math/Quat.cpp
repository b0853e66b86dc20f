/*
 * Builds rotations from degrees, reads them back as Euler angles, blends and compares them.
 * Euler_Angles inverts the product that Euler composes from Angle_Axis turns, so both must change
 * together. Angles enter and leave in degrees; the trigonometry runs in radians.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float k_Deg_To_Rad = 0.017453292519943295f;
constexpr float k_Rad_To_Deg = 57.29577951308232f;

float Wrap_360(float deg)
{
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign: -30 stays -30 and becomes 330 here.
    if (r < 0.0f)
        r += 360.0f;
    if (r >= 360.0f - 1e-4f)
        r = 0.0f;
    return r;
}
} // namespace

Quat Quat::Euler(float x_deg, float y_deg, float z_deg)
{
    Quat qx = Angle_Axis(x_deg, Vec3::Right());
    Quat qy = Angle_Axis(y_deg, Vec3::Up());
    Quat qz = Angle_Axis(z_deg, Vec3::Forward());
    return (qy * qx * qz).Normalized();
}

Quat Quat::Angle_Axis(float deg, Vec3 axis)
{
    Vec3 n = axis.Normalized();
    float h = deg * k_Deg_To_Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Vec3 Quat::Euler_Angles() const
{
    // For q = qy * qx * qz the rotation matrix element m12 = -sin(x).
    Quat q = Normalized();
    float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ax = std::asin(sinx);
    float ay, az;
    // Past about 89.7 degrees of x both atan2 arguments of the usual branch near zero, so y and z
    // can't be told apart.
    if (std::fabs(sinx) > 0.99999f)
    {
        // Gimbal lock: fold z into y.
        ay = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        az = 0.0f;
    }
    else
    {
        ay = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        az = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    return {Wrap_360(ax * k_Rad_To_Deg), Wrap_360(ay * k_Rad_To_Deg), Wrap_360(az * k_Rad_To_Deg)};
}

Quat Quat::Slerp(Quat a, Quat b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    float d = Dot(a, b);
    // q and -q are one rotation; flipping b takes the shorter arc.
    if (d < 0.0f)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero.
    if (d > 0.9995f)
    {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s;
    float wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b)
{
    // The cap keeps rounding from handing acos more than 1, which gives NaN.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * k_Rad_To_Deg;
}
