#pragma once

#include "platform/math/Colour.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

class Rect_Transform;

// Base of everything the interface draws (Image, Raw_Image, Text). A bare Graphic draws
// nothing but can still catch touches. Raycast_Target graphics are what touches hit.
class Graphic : public Component
{
public:
    bool Raycast_Target = true;

    static void Reflect(Reflector& r);
    void Awake() override;

    Colour Get_Colour() const { return m_Colour; }
    void Set_Colour(Colour c) { m_Colour = c; }
    float Get_Alpha() const { return m_Colour.a; }
    void Set_Alpha(float a) { m_Colour.a = a; }

    // Multiplier a Button applies for its pressed and disabled looks; kept apart from the
    // colour so colour tweens and the button never overwrite each other.
    Colour Get_Tint() const { return m_Tint; }
    void Set_Tint(Colour c) { m_Tint = c; }
    // Colour x tint x the alpha of the enclosing canvas groups: what the backend draws.
    Colour Draw_Colour() const;

    Rect_Transform* Get_Rect_Transform() const;
    // Whether a touch at this screen point hits this graphic: active, enabled, a raycast target,
    // not let through by a canvas group, inside its rectangle and inside any clipping mask.
    bool Raycast(Vec2 screen_point) const;

private:
    Colour m_Colour = Colour::White();
    Colour m_Tint = Colour::White();
};
