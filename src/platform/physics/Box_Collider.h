/*
 * Box volume whose Size holds full edge lengths before world scale.
 */
#pragma once

#include "platform/physics/Collider.h"

class Box_Collider : public Collider
{
public:
    Vec3 Size{1.0f, 1.0f, 1.0f};

    static void Reflect(Reflector& r);
    Collider_Shape Shape() const override;
};
