#pragma once

#include <algorithm>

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
    void Encapsulate(const Bounds& o)
    {
        Min = {std::min(Min.x, o.Min.x), std::min(Min.y, o.Min.y), std::min(Min.z, o.Min.z)};
        Max = {std::max(Max.x, o.Max.x), std::max(Max.y, o.Max.y), std::max(Max.z, o.Max.z)};
    }
};
