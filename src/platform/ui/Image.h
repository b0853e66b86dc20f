#pragma once

#include <string>

#include "platform/reflect/Reflection.h"
#include "platform/ui/Graphic.h"

// A sprite drawn in the element's rectangle, tinted by its colour. Filled images draw only
// Fill_Amount of themselves (progress bars, the fever meter, radial timers).
class Image : public Graphic
{
public:
    enum class e_Image_Type
    {
        Simple,
        Sliced,
        Filled
    };
    enum class e_Fill_Method
    {
        Horizontal,
        Vertical,
        Radial_360
    };

    std::string Sprite;
    e_Image_Type Image_Type = e_Image_Type::Simple;
    e_Fill_Method Fill_Method = e_Fill_Method::Horizontal;
    // Horizontal: 0 from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top;
    // radial: 0 bottom, 1 right, 2 top, 3 left.
    int Fill_Origin = 0;
    bool Fill_Clockwise = true;
    bool Preserve_Aspect = false;

    static void Reflect(Reflector& r);

    const std::string& Get_Sprite() const { return Sprite; }
    void Set_Sprite(std::string sprite) { Sprite = std::move(sprite); }
    // Always within 0..1, whatever the scene file or a tween overshooting set.
    float Get_Fill_Amount() const;
    void Set_Fill_Amount(float amount);

private:
    float m_Fill_Amount = 1.0f;
};
STOMP_REFLECT_ENUM(Image::e_Image_Type, Simple, Sliced, Filled);
STOMP_REFLECT_ENUM(Image::e_Fill_Method, Horizontal, Vertical, Radial_360);
