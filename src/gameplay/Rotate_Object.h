#pragma once

#include "platform/scene/Component.h"

// Turns an object about its local z axis, keeping its own angle so it never drifts on x or y.
class Rotate_Object : public Component
{
public:
    float Speed = 0.0f;
    float Z_Rot = 0.0f;

    static void Reflect(Reflector& r);
    void Update() override;

private:
    float m_Resting_Time = 0.0f; // frame time not yet turned by (far away)
};
