#include "gameplay/Object_Scale_Shaker.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Transform.h"

STOMP_REGISTER_COMPONENT(Object_Scale_Shaker);

void Object_Scale_Shaker::Reflect(Reflector& r)
{
    Object_Shaker::Reflect(r);
    r.Field("Base_Scale", &Object_Scale_Shaker::Base_Scale)
        .Field("Initialized", &Object_Scale_Shaker::Initialized)
        .Method("Reset", &Object_Scale_Shaker::Reset);
}

void Object_Scale_Shaker::Start()
{
    Object_Shaker::Start();
    Initialized = true;
}

void Object_Scale_Shaker::Reset()
{
    // Before the base is taken the current scale is the only trustworthy one.
    if (!Initialized)
        return;
    Get_Transform().Set_Local_Scale(Base_Scale);
}
