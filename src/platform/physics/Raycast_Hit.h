#pragma once

#include "platform/math/Vec3.h"

class Collider;

// The nearest collider a ray met. Valid until the next physics step or change of colliders.
struct Raycast_Hit
{
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
};
