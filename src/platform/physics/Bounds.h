#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/math/Vec3.h"

// Axis-aligned box in world space.
struct Bounds
{
    Vec3 Min;
    Vec3 Max;

    Vec3 Center() const { return (Min + Max) * 0.5f; }
    Vec3 Size() const { return Max - Min; }
    bool Contains(Vec3 p) const
    {
        return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y && p.z >= Min.z && p.z <= Max.z;
    }
    bool Intersects(const Bounds& o) const
    {
        return Min.x <= o.Max.x && Max.x >= o.Min.x && Min.y <= o.Max.y && Max.y >= o.Min.y &&
               Min.z <= o.Max.z && Max.z >= o.Min.z;
    }
    // How far along the segment from `from` to `to` (0 to 1) it first enters the box, slab by
    // slab; 2 when it misses. A segment starting inside enters at 0; one running along a face,
    // or only touching the box, misses it.
    float Segment_Entry(Vec3 from, Vec3 to) const
    {
        const float start[3] = {from.x, from.y, from.z}, end[3] = {to.x, to.y, to.z};
        const float low[3] = {Min.x, Min.y, Min.z}, high[3] = {Max.x, Max.y, Max.z};
        float enter = 0.0f, leave = 1.0f;
        for (int i = 0; i < 3; ++i)
        {
            const float d = end[i] - start[i];
            if (std::abs(d) < 1e-7f)
            {
                if (start[i] <= low[i] || start[i] >= high[i])
                    return 2.0f;
                continue;
            }
            float t0 = (low[i] - start[i]) / d, t1 = (high[i] - start[i]) / d;
            if (t0 > t1)
                std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter >= leave)
                return 2.0f;
        }
        return enter;
    }
    void Encapsulate(const Bounds& o)
    {
        Min = {std::min(Min.x, o.Min.x), std::min(Min.y, o.Min.y), std::min(Min.z, o.Min.z)};
        Max = {std::max(Max.x, o.Max.x), std::max(Max.y, o.Max.y), std::max(Max.z, o.Max.z)};
    }
};
