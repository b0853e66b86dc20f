#pragma once

#include "platform/physics/Collider.h"
#include "platform/reflect/Reflection.h"

// A capsule along one axis of its object; Height runs end to end, caps included.
class Capsule_Collider : public Collider
{
public:
    enum class e_Direction
    {
        X_Axis,
        Y_Axis,
        Z_Axis
    };

    float Radius = 0.5f;
    float Height = 2.0f;
    e_Direction Direction = e_Direction::Y_Axis;

    static void Reflect(Reflector& r);
    Collider_Shape Shape() const override;
};

STOMP_REFLECT_ENUM(Capsule_Collider::e_Direction, X_Axis, Y_Axis, Z_Axis);
