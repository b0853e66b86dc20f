#pragma once

#include "platform/math/Vec3.h"

// Critically damped smoothing towards a target, as the cameras glide and follow: no speed
// limit, and a result that would pass the target stops on it.
class Smooth_Damp
{
public:
    static Vec3 Towards(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt)
    {
        const float w = 2.0f / smooth_time;
        const float k = w * dt;
        const float e = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
        const Vec3 c = current - target;
        const Vec3 tmp = (velocity + c * w) * dt;
        velocity = (velocity - tmp * w) * e;
        Vec3 result = target + (c + tmp) * e;
        if (Vec3::Dot(target - current, result - target) > 0.0f)
        {
            result = target;
            velocity = Vec3{};
        }
        return result;
    }
};
