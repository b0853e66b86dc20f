/*
 * Registers the textured element and adds its two fields to those Graphic reflects.
 */
#include "platform/ui/Raw_Image.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Raw_Image);

void Raw_Image::Reflect(Reflector& r)
{
    Graphic::Reflect(r);
    r.Field("Texture", &Raw_Image::Texture).Field("Uv_Rect", &Raw_Image::Uv_Rect);
}
