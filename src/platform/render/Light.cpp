/*
 * Registers the light component, lists its fields for reflection and finds the main light through
 * the shared scene search, accepting any enabled one.
 */
#include "platform/render/Light.h"

#include "platform/reflect/Reflection.h"
#include "platform/render/Scene_Query.h"

STOMP_REGISTER_COMPONENT(Light);

void Light::Reflect(Reflector& r)
{
    r.Field("Light_Colour", &Light::Light_Colour)
        .Field("Intensity", &Light::Intensity)
        .Field("Ambient_Colour", &Light::Ambient_Colour)
        .Field("Shadows", &Light::Shadows);
}

Light* Light::Main()
{
    return Scene_Query::First_Enabled<Light>([](const Light&) { return true; });
}
