/*
 * Lays children out in a single row. Preferred_Size adds up the widths and takes the tallest
 * preferred height. Rebuild can first fit the group's width to that sum, then measures the
 * children and places them one after another from a start set by the alignment. Fitting changes
 * the width alone, not the height.
 */
#include "platform/ui/Horizontal_Layout_Group.h"

#include <algorithm>

#include "platform/reflect/Reflection.h"
#include "platform/ui/Rect_Transform.h"

STOMP_REGISTER_COMPONENT(Horizontal_Layout_Group);

void Horizontal_Layout_Group::Reflect(Reflector& r)
{
    Layout_Group::Reflect(r);
    r.Field("Spacing", &Horizontal_Layout_Group::Spacing)
        .Field("Control_Child_Width", &Horizontal_Layout_Group::Control_Child_Width)
        .Field("Control_Child_Height", &Horizontal_Layout_Group::Control_Child_Height);
}

Vec2 Horizontal_Layout_Group::Preferred_Size()
{
    float width = 0.0f, height = 0.0f;
    std::vector<Rect_Transform*> children = Layout_Children();
    for (Rect_Transform* child : children)
    {
        Vec2 size = Control_Child_Width ? Preferred_Size_Of(*child) : child->Size();
        width += size.x;
        // The height is the preferred one even when Control_Child_Width is off and the width is
        // the child's current size.
        height = std::max(height, Preferred_Size_Of(*child).y);
    }
    // For an empty list size() - 1 would wrap round to a huge number of gaps.
    if (!children.empty())
        width += Spacing * float(children.size() - 1);
    return {width + Padding.Horizontal(), height + Padding.Vertical()};
}

void Horizontal_Layout_Group::Rebuild()
{
    Rect_Transform& own = Own_Rect();
    if (Fit_Content)
        own.Set_Size_With_Current_Anchors(0, Preferred_Size().x);
    Vec2 inner = own.Size() - Vec2{Padding.Horizontal(), Padding.Vertical()};

    std::vector<Rect_Transform*> children = Layout_Children();
    std::vector<Vec2> sizes;
    float total = 0.0f;
    for (Rect_Transform* child : children)
    {
        Vec2 size = child->Size();
        if (Control_Child_Width)
            size.x = Preferred_Size_Of(*child).x;
        if (Control_Child_Height)
            size.y = inner.y;
        sizes.push_back(size);
        total += size.x;
    }
    if (!children.empty())
        total += Spacing * float(children.size() - 1);

    float x = Padding.Left + (inner.x - total) * Text_Anchor_Horizontal(Child_Alignment);
    for (size_t i = 0; i < children.size(); ++i)
    {
        // Each child is aligned vertically on its own; one stretched to the inner height has
        // nothing to spare and starts at the top padding.
        float y = Padding.Top + (inner.y - sizes[i].y) * Text_Anchor_Vertical(Child_Alignment);
        Place(*children[i], x, y, sizes[i]);
        x += sizes[i].x + Spacing;
    }
}
