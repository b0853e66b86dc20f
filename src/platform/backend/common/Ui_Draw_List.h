#pragma once

#include "platform/math/Colour.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text_Anchor.h"

#include <string>
#include <vector>

// The interface as the GL renderer draws it: every visible graphic of every root canvas in draw
// order, resolved to screen pixels (origin bottom left, y up), its final colour (tints and
// canvas-group alpha included) and the clip of the masks above it. Reading only.
class Ui_Draw_List
{
public:
    enum class e_Kind
    {
        Rectangle,         // plain colour, square corners
        Rounded_Rectangle, // widget backgrounds
        Ellipse,
        Icon,    // a sprite by name (drawn procedurally unless the content has it)
        Texture, // a raw image: render texture or picture by name
        Text
    };

    enum class e_Fill
    {
        None,
        Horizontal,
        Vertical,
        Radial_360
    };

    struct Item
    {
        e_Kind Kind = e_Kind::Rectangle;
        Rect Area;
        Colour Tint;
        bool Clipped = false;
        Rect Clip;
        float Corner_Radius = 0.0f; // pixels
        std::string Name;           // sprite, texture or font
        Rect Uv{0.0f, 0.0f, 1.0f, 1.0f};
        bool Preserve_Aspect = false;
        e_Fill Fill = e_Fill::None;
        float Fill_Amount = 1.0f;
        int Fill_Origin = 0;
        bool Fill_Clockwise = true;
        // Text
        std::string Content;
        float Font_Pixels = 0.0f;
        Text_Anchor Alignment = Text_Anchor::Middle_Center;
        bool Bold = false;
        bool Wrap = true;
    };

    std::vector<Item> Items;

    void Build();

    // Rounded corners of a widget background of this size, in pixels.
    static float Corner_Radius_For(const Rect& area, float pixels_per_unit);
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b);
};
