#pragma once

#include "platform/math/Vec3.h"

// What a collider looks like, already scaled to world size, in the collider's own frame
// (its object's rotation, centred on its Center). The physics world builds its shapes
// from this, so collider headers stay free of the physics library.
struct Collider_Shape
{
    enum class Kind
    {
        Box,
        Sphere,
        Capsule
    };

    Kind kind = Kind::Box;
    Vec3 half_extents{0.5f, 0.5f, 0.5f}; // Box
    float radius = 0.5f;                 // Sphere, Capsule
    float height = 2.0f;                 // Capsule: end to end, caps included
    int axis = 1;                        // Capsule: 0 x, 1 y, 2 z
};
