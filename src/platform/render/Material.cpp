/*
 * Binds the material's fields for reflection; the library's JSON loader lists them separately, so
 * a new field belongs in both.
 */
#include "platform/render/Material.h"

#include "platform/reflect/Reflection.h"

void Material::Reflect(Reflector& r)
{
    r.Field("Name", &Material::Name)
        .Field("Base_Colour", &Material::Base_Colour)
        .Field("Texture", &Material::Texture)
        .Field("Emission", &Material::Emission)
        .Field("Secondary_Colour", &Material::Secondary_Colour)
        .Field("Gold", &Material::Gold);
}
