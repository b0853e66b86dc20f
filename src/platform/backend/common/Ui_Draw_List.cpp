/*
 * Flattens the interface into a list of items ready to draw, one for each graphic that would leave
 * a mark on screen. Build walks the root canvases and their graphics in the order given, drops
 * whatever is transparent, empty or fully masked, and copies the rest out as plain values. The
 * concrete graphic type decides which fields are filled: text, image or raw image. Intersect
 * combines nested masks and Corner_Radius_For sizes widget corners; both are free of state, so
 * Items is all that a Build changes here.
 */
#include "platform/backend/common/Ui_Draw_List.h"

#include "platform/backend/common/Procedural_Icon.h"
#include "platform/render/Item_Icons.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raw_Image.h"
#include "platform/ui/Rect_Mask.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

// Takes the larger of the near edges and the smaller of the far ones. {0, 0, 100, 50} with {80,
// 10, 60, 60} gives {80, 10, 20, 40}.
Rect Ui_Draw_List::Intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that only share an edge count as apart. Both sizes are zeroed together, so a
    // caller need test only one of them.
    if (x1 <= x0 || y1 <= y0)
        return {x0, y0, 0.0f, 0.0f};
    return {x0, y0, x1 - x0, y1 - y0};
}

float Ui_Draw_List::Corner_Radius_For(const Rect& area, float pixels_per_unit)
{
    // About 24 reference pixels, never more than a third of the short side: pills stay pills.
    const float radius = 24.0f * pixels_per_unit;
    // At one pixel per unit a 200 by 30 button gets 10, a third of its height, while a 200 by 120
    // panel keeps the full 24.
    return std::min(radius, std::min(area.width, area.height) / 3.0f);
}

void Ui_Draw_List::Build()
{
    // The list is rebuilt from nothing, so references into Items from an earlier Build are no
    // longer valid.
    Items.clear();
    const Item_Icons* icons = Item_Icons::Current();
    for (Canvas* canvas : Canvas::Root_Canvases_In_Draw_Order())
        for (Graphic* g : canvas->Graphics_In_Draw_Order())
        {
            Rect_Transform* rt = g->Get_Rect_Transform();
            if (!rt)
                continue;
            Item item;
            item.Tint = g->Draw_Colour();
            if (item.Tint.a <= 0.001f)
                continue;
            item.Area = rt->Screen_Rect();
            if (item.Area.width <= 0.0f || item.Area.height <= 0.0f)
                continue;

            // The walk starts at the graphic's own object, so a mask beside it clips it too, and
            // goes on to the root so that nested masks add up.
            for (const Game_Object* o = &g->Object(); o; o = o->Parent())
            {
                Rect_Mask* mask = o->Get_Component<Rect_Mask>();
                auto* mask_rt = o->Get_Component<Rect_Transform>();
                if (!mask || !mask->Enabled() || !mask_rt)
                    continue;
                // The first mask found is taken whole, since Clip holds nothing meaningful until
                // Clipped is set; later ones can only shrink it.
                item.Clip =
                    item.Clipped ? Intersect(item.Clip, mask_rt->Screen_Rect()) : mask_rt->Screen_Rect();
                item.Clipped = true;
            }
            if (item.Clipped && (item.Clip.width <= 0.0f || item.Clip.height <= 0.0f ||
                                 Intersect(item.Clip, item.Area).width <= 0.0f))
                continue;

            // The floor keeps font size and corner radius from collapsing to zero or going
            // negative on a canvas scaled to nothing.
            const float unit = std::max(0.01f, rt->Screen_Scale().y);
            if (auto* text = dynamic_cast<Text*>(g))
            {
                if (text->Get_Text().empty())
                    continue;
                item.Kind = e_Kind::Text;
                item.Content = text->Get_Text();
                item.Font_Pixels = text->Font_Size * unit;
                item.Alignment = text->Alignment;
                item.Bold = text->Bold;
                item.Wrap = text->Word_Wrap;
                item.Name = text->Font;
            }
            else if (auto* image = dynamic_cast<Image*>(g))
            {
                item.Name = image->Get_Sprite();
                item.Preserve_Aspect = image->Preserve_Aspect;
                // No sprite is the plain white square of a fade or a backdrop.
                if (item.Name.empty())
                    item.Kind = e_Kind::Rectangle;
                // An item's picture, whatever its name says ("top_white", "glasses_round").
                else if (icons && icons->Find(item.Name))
                    item.Kind = e_Kind::Icon;
                else
                    switch (Procedural_Icon::Shape_For(item.Name))
                    {
                    case Procedural_Icon::e_Shape::Plain:
                        item.Kind = e_Kind::Rounded_Rectangle;
                        item.Corner_Radius = Corner_Radius_For(item.Area, unit);
                        break;
                    case Procedural_Icon::e_Shape::Disc:
                        item.Kind = e_Kind::Ellipse;
                        break;
                    default:
                        item.Kind = e_Kind::Icon;
                        break;
                    }
                if (image->Image_Type == Image::e_Image_Type::Filled)
                {
                    item.Fill_Amount = image->Get_Fill_Amount();
                    item.Fill_Origin = image->Fill_Origin;
                    item.Fill_Clockwise = image->Fill_Clockwise;
                    switch (image->Fill_Method)
                    {
                    case Image::e_Fill_Method::Horizontal:
                        item.Fill = e_Fill::Horizontal;
                        break;
                    case Image::e_Fill_Method::Vertical:
                        item.Fill = e_Fill::Vertical;
                        break;
                    case Image::e_Fill_Method::Radial_360:
                        item.Fill = e_Fill::Radial_360;
                        break;
                    }
                    // Leaves the graphic loop before the push, so an empty progress bar adds no
                    // item.
                    if (item.Fill_Amount <= 0.0f)
                        continue;
                }
            }
            else if (auto* raw = dynamic_cast<Raw_Image*>(g))
            {
                item.Kind = raw->Get_Texture().empty() ? e_Kind::Rectangle : e_Kind::Texture;
                item.Name = raw->Get_Texture();
                item.Uv = raw->Uv_Rect;
            }
            else
                continue; // a bare graphic only catches touches
            // Appending keeps the walk's order, which is what puts later graphics over earlier
            // ones.
            Items.push_back(std::move(item));
        }
}
