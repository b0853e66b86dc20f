/*
 * Sizes and places equal cells in rows. Column_Count settles the columns, Row_Count and
 * Content_Size build on it, and both Preferred_Size and Rebuild use the three. Rebuild first fits
 * the group's own size if asked, then aligns the block of cells inside the padding, and last
 * places the children in list order.
 */
#include "platform/ui/Grid_Layout_Group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Rect_Transform.h"

STOMP_REGISTER_COMPONENT(Grid_Layout_Group);

void Grid_Layout_Group::Reflect(Reflector& r)
{
    Layout_Group::Reflect(r);
    r.Field("Cell_Size", &Grid_Layout_Group::Cell_Size)
        .Field("Spacing", &Grid_Layout_Group::Spacing)
        .Field("Constraint", &Grid_Layout_Group::Constraint)
        .Field("Constraint_Count", &Grid_Layout_Group::Constraint_Count);
}

int Grid_Layout_Group::Column_Count()
{
    int n = int(Layout_Children().size());
    if (n == 0)
        return 0;
    // Keeps the division below valid: a count of zero or less acts as one.
    int count = std::max(1, Constraint_Count);
    int columns;
    switch (Constraint)
    {
    case e_Constraint::Fixed_Column_Count:
        columns = count;
        break;
    case e_Constraint::Fixed_Row_Count:
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        columns = (n + count - 1) / count;
        break;
    default:
    {
        // The last cell needs no gap after it, so one gap is added to the inner width: 320 wide
        // with cells of 100 and gaps of 10 gives 330.001 / 110, so 3 columns.
        float inner = Own_Rect().Size().x - Padding.Horizontal();
        // A little slack so a width that fits exactly is not lost to rounding.
        columns = int(std::floor((inner + Spacing.x + 0.001f) / (Cell_Size.x + Spacing.x)));
        break;
    }
    }
    // A fixed count of 5 with 3 children gives 3, so the alignment works on the columns really
    // filled.
    return std::clamp(columns, 1, n);
}

int Grid_Layout_Group::Row_Count()
{
    int n = int(Layout_Children().size());
    int columns = Column_Count();
    return columns > 0 ? (n + columns - 1) / columns : 0;
}

Vec2 Grid_Layout_Group::Content_Size(int columns, int rows) const
{
    auto span = [](int cells, float cell, float spacing)
    { return cells > 0 ? float(cells) * cell + float(cells - 1) * spacing : 0.0f; };
    return {span(columns, Cell_Size.x, Spacing.x), span(rows, Cell_Size.y, Spacing.y)};
}

Vec2 Grid_Layout_Group::Preferred_Size()
{
    Vec2 content = Content_Size(Column_Count(), Row_Count());
    return {content.x + Padding.Horizontal(), content.y + Padding.Vertical()};
}

void Grid_Layout_Group::Rebuild()
{
    Rect_Transform& own = Own_Rect();
    int columns = Column_Count();
    int rows = Row_Count();
    Vec2 content = Content_Size(columns, rows);
    if (Fit_Content)
    {
        // A flexible grid takes its columns from its width, so only its height can follow.
        if (Constraint != e_Constraint::Flexible)
            own.Set_Size_With_Current_Anchors(0, content.x + Padding.Horizontal());
        own.Set_Size_With_Current_Anchors(1, content.y + Padding.Vertical());
    }
    // Read after the fit above, which may have changed the size.
    Vec2 inner = own.Size() - Vec2{Padding.Horizontal(), Padding.Vertical()};
    float x0 = Padding.Left + (inner.x - content.x) * Text_Anchor_Horizontal(Child_Alignment);
    float y0 = Padding.Top + (inner.y - content.y) * Text_Anchor_Vertical(Child_Alignment);

    std::vector<Rect_Transform*> children = Layout_Children();
    // With no children, columns is 0, but then the loop body that divides by it does not run.
    for (size_t i = 0; i < children.size(); ++i)
    {
        int column = int(i) % columns;
        int row = int(i) / columns;
        Place(*children[i], x0 + float(column) * (Cell_Size.x + Spacing.x),
              y0 + float(row) * (Cell_Size.y + Spacing.y), Cell_Size);
    }
}
