#pragma once

#include "platform/reflect/Reflection.h"
#include "platform/ui/Layout_Group.h"

// Places its children in equal cells, row by row from the top-left. The column count is fixed,
// follows from a fixed row count, or is as many as fit the width (Flexible).
class Grid_Layout_Group : public Layout_Group
{
public:
    enum class e_Constraint
    {
        Flexible,
        Fixed_Column_Count,
        Fixed_Row_Count
    };

    Vec2 Cell_Size{100.0f, 100.0f};
    Vec2 Spacing;
    e_Constraint Constraint = e_Constraint::Flexible;
    int Constraint_Count = 2;

    static void Reflect(Reflector& r);

    void Rebuild() override;
    Vec2 Preferred_Size() override;
    // Columns and rows the active children fill.
    int Column_Count();
    int Row_Count();

private:
    Vec2 Content_Size(int columns, int rows) const;
};
STOMP_REFLECT_ENUM(Grid_Layout_Group::e_Constraint, Flexible, Fixed_Column_Count, Fixed_Row_Count);
