#pragma once

#include "platform/scene/Component.h"

// The shaker family: swings one local value around its starting value on a sine of the shared
// game clock, so every shaker with the same speed moves in phase.
class Object_Shaker : public Component
{
public:
    float Animate_Speed = 8.0f; // radians per second
    Vec3 Animate_Amount{0.05f, 0.05f, 0.05f};

    static void Reflect(Reflector& r);
    void Start() override;
    void Update() override;

protected:
    virtual Vec3& Base_Value() = 0;
    virtual Vec3 Read() const = 0;
    virtual void Write(Vec3 value) = 0;
};
