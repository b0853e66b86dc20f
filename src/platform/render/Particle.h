#pragma once

#include "platform/math/Colour.h"
#include "platform/math/Vec3.h"

// One live particle of a Particle_Effect, in world space; drawn as a camera-facing quad.
struct Particle
{
    Vec3 Position;
    Vec3 Velocity;
    float Age = 0.0f;
    float Lifetime = 1.0f;
    float Size = 0.1f;
    Colour Tint = Colour::White();

    // 0 when born, 1 when it dies: the renderer fades and shrinks by it.
    float Life_Fraction() const { return Lifetime > 0.0f ? Age / Lifetime : 1.0f; }
};
