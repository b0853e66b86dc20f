#pragma once

#include "platform/scene/Component.h"

// Spins an object by Rotation degrees per second per axis.
class Object_Rotator : public Component
{
public:
    Vec3 Rotation;

    static void Reflect(Reflector& r);
    void Update() override;

private:
    float m_Resting_Time = 0.0f; // frame time not yet turned by (far away)
};
