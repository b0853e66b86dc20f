/*
 * A sphere collider whose size is Radius before world scaling.
 */
#pragma once

#include "platform/physics/Collider.h"

class Sphere_Collider : public Collider
{
public:
    float Radius = 0.5f;

    static void Reflect(Reflector& r);
    Collider_Shape Shape() const override;
};
