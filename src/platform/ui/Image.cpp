/*
 * Exposes the sprite and fill settings to reflection and keeps the fill amount between 0 and 1.
 */
#include "platform/ui/Image.h"

#include <algorithm>

STOMP_REGISTER_COMPONENT(Image);

void Image::Reflect(Reflector& r)
{
    Graphic::Reflect(r);
    r.Field("Sprite", &Image::Sprite)
        .Field("Image_Type", &Image::Image_Type)
        .Field("Fill_Method", &Image::Fill_Method)
        .Field("Fill_Amount", &Image::m_Fill_Amount)
        .Field("Fill_Origin", &Image::Fill_Origin)
        .Field("Fill_Clockwise", &Image::Fill_Clockwise)
        .Field("Preserve_Aspect", &Image::Preserve_Aspect)
        .Method("Set_Fill_Amount", &Image::Set_Fill_Amount);
}

float Image::Get_Fill_Amount() const
{
    // Clamped on reading too, because Reflect binds the field itself and a value set that way
    // bypasses Set_Fill_Amount.
    return std::clamp(m_Fill_Amount, 0.0f, 1.0f);
}

void Image::Set_Fill_Amount(float amount)
{
    m_Fill_Amount = std::clamp(amount, 0.0f, 1.0f);
}
