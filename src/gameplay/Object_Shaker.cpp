#include "gameplay/Object_Shaker.h"

#include <cmath>

#include "platform/reflect/Reflection.h"
#include "platform/render/Far_Ticking.h"
#include "platform/scene/Time.h"

void Object_Shaker::Reflect(Reflector& r)
{
    r.Field("Animate_Speed", &Object_Shaker::Animate_Speed)
        .Field("Animate_Amount", &Object_Shaker::Animate_Amount);
}

void Object_Shaker::Start()
{
    Base_Value() = Read();
}

void Object_Shaker::Update()
{
    // The swing follows the clock alone, so a far shaker that rests picks up in step.
    if (Far_Ticking::Is_Far(Get_Transform()))
        return;
    const float s = std::sin(static_cast<float>(Time::Game_Time()) * Animate_Speed);
    Write(Base_Value() + Animate_Amount * s);
}
