/*
 * Applies the Object_Shaker swing to the local position: Start stores it as the base, and Update
 * writes base plus swing.
 */
#pragma once

#include "gameplay/Object_Shaker.h"
#include "platform/scene/Transform.h"

class Object_Position_Shaker : public Object_Shaker
{
public:
    Vec3 Base_Position;

    static void Reflect(Reflector& r);

protected:
    Vec3& Base_Value() override { return Base_Position; }
    Vec3 Read() const override { return Get_Transform().Local_Position(); }
    void Write(Vec3 value) override { Get_Transform().Set_Local_Position(value); }
};
