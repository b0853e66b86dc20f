#pragma once

#include "gameplay/Object_Shaker.h"
#include "platform/scene/Transform.h"

class Object_Scale_Shaker : public Object_Shaker
{
public:
    Vec3 Base_Scale{1.0f, 1.0f, 1.0f};
    bool Initialized = false;

    static void Reflect(Reflector& r);
    void Start() override;

    // Back to the resting scale, e.g. when a shop button stops being the selected one.
    void Reset();

protected:
    Vec3& Base_Value() override { return Base_Scale; }
    Vec3 Read() const override { return Get_Transform().Local_Scale(); }
    void Write(Vec3 value) override { Get_Transform().Set_Local_Scale(value); }
};
