#pragma once

#include "platform/ui/Layout_Group.h"

// Places its children in a row, left to right, Spacing apart. Control_Child_Width gives each
// child its preferred width (a text its text's width); Control_Child_Height stretches each to
// the inner height. Child_Alignment places the row when it does not fill the group.
class Horizontal_Layout_Group : public Layout_Group
{
public:
    float Spacing = 0.0f;
    bool Control_Child_Width = false;
    bool Control_Child_Height = false;

    static void Reflect(Reflector& r);

    void Rebuild() override;
    Vec2 Preferred_Size() override;
};
