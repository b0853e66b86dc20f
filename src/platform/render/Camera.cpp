#include "platform/render/Camera.h"

#include "platform/render/Scene_Query.h"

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
    return Scene_Query::First_Enabled<Camera>([](const Camera& c) { return c.Is_Main; });
}
