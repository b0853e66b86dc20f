/*
 * Gives Object_Shaker the local Euler angles to swing: a base of 90 with an amount of 5 moves
 * between 85 and 95.
 */
#pragma once

#include "gameplay/Object_Shaker.h"
#include "platform/scene/Transform.h"

// Rocks the local rotation angles, in degrees.
class Object_Rotate_Shaker : public Object_Shaker
{
public:
    Vec3 Base_Rotation;

    static void Reflect(Reflector& r);

protected:
    Vec3& Base_Value() override { return Base_Rotation; }
    Vec3 Read() const override { return Get_Transform().Local_Euler_Angles(); }
    void Write(Vec3 value) override { Get_Transform().Set_Local_Euler_Angles(value); }
};
