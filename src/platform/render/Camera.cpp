#include "platform/render/Camera.h"

#include "platform/scene/Engine.h"

STOMP_REGISTER_COMPONENT(Camera);

void Camera::Reflect(Reflector& r)
{
    r.Field("Field_Of_View", &Camera::Field_Of_View)
        .Field("Near_Clip", &Camera::Near_Clip)
        .Field("Far_Clip", &Camera::Far_Clip)
        .Field("Is_Main", &Camera::Is_Main)
        .Field("Depth", &Camera::Depth)
        .Field("Clear_Solid", &Camera::Clear_Solid)
        .Field("Clear_Colour", &Camera::Clear_Colour)
        .Field("Target_Texture", &Camera::Target_Texture);
}

Camera* Camera::Main()
{
    Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    for (Scene* s : engine->Loaded_Scenes())
        for (size_t i = 0; i < s->Root_Count(); ++i)
            for (Camera* c : s->Root(i)->Get_Components_In_Children<Camera>(false))
                if (c->Is_Main && c->Enabled())
                    return c;
    return nullptr;
}
