#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"

class Graphic;

// Root of a user-interface tree, drawn as a screen-space overlay over the 3D view. Canvas
// units are the reference resolution's pixels; Scale_With_Screen_Size maps them to the real
// screen. Root canvases draw in Sort_Order (higher on top, ties in scene order); a canvas
// below another canvas is drawn as part of it.
class Canvas : public Component
{
public:
    enum class e_Scale_Mode
    {
        Constant_Pixel_Size,
        Scale_With_Screen_Size
    };
    // Under Scale_With_Screen_Size: blend the two axes' scales, or take the smaller so the
    // whole reference rectangle stays on screen whatever the shape (a phone turned, a desktop
    // window).
    enum class e_Screen_Match_Mode
    {
        Match_Width_Or_Height,
        Expand
    };

    int Sort_Order = 0;
    e_Scale_Mode Scale_Mode = e_Scale_Mode::Scale_With_Screen_Size;
    e_Screen_Match_Mode Screen_Match_Mode = e_Screen_Match_Mode::Match_Width_Or_Height;
    Vec2 Reference_Resolution{1080.0f, 1920.0f};
    // 0 matches the width, 1 the height, between blends them (on a log scale).
    float Match_Width_Or_Height = 0.5f;
    // Screen pixels per canvas unit under Constant_Pixel_Size.
    float Scale_Factor = 1.0f;

    static void Reflect(Reflector& r);
    void Awake() override;

    // Screen pixels per canvas unit.
    float Screen_Scale_Factor() const;

    // Active, enabled canvases with no canvas above them, across loaded scenes, bottom first.
    static std::vector<Canvas*> Root_Canvases_In_Draw_Order();
    // Active, enabled graphics of this canvas's tree, first drawn first (depth-first pre-order).
    std::vector<Graphic*> Graphics_In_Draw_Order() const;

private:
    // The last scaled factor and exactly what it was worked out from: every layout pass asks
    // for it, and the screen and the reference rarely change.
    struct Scale_Inputs
    {
        int width = 0, height = 0;
        uint32_t reference_x = 0, reference_y = 0, match = 0; // float bits
        e_Screen_Match_Mode mode = e_Screen_Match_Mode::Match_Width_Or_Height;
        bool operator==(const Scale_Inputs&) const = default;
    };
    mutable Scale_Inputs m_Scale_Inputs;
    mutable float m_Scale = 0.0f;
    mutable bool m_Scale_Known = false;
};
STOMP_REFLECT_ENUM(Canvas::e_Scale_Mode, Constant_Pixel_Size, Scale_With_Screen_Size);
STOMP_REFLECT_ENUM(Canvas::e_Screen_Match_Mode, Match_Width_Or_Height, Expand);
