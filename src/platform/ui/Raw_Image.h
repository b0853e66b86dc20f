#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

// A texture by name (a loaded picture or a render texture, such as the shop's character
// preview) drawn in the element's rectangle; Uv_Rect picks the part of it to show.
class Raw_Image : public Graphic
{
public:
    std::string Texture;
    Rect Uv_Rect{0.0f, 0.0f, 1.0f, 1.0f};

    static void Reflect(Reflector& r);

    const std::string& Get_Texture() const { return Texture; }
    void Set_Texture(std::string texture) { Texture = std::move(texture); }
};
