/*
 * Combines a graphic's colour with its tint and group fade, and decides whether a touch hits it.
 * Both ask the canvas groups afresh on each call, so a graphic need not be told when a group
 * changes.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/Game_Object.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Rect_Mask.h"
#include "platform/ui/Rect_Transform.h"

STOMP_REGISTER_COMPONENT(Graphic);

void Graphic::Reflect(Reflector& r)
{
    r.Field("Colour", &Graphic::m_Colour).Field("Raycast_Target", &Graphic::Raycast_Target);
}

void Graphic::Awake()
{
    Rect_Transform::Require(Object());
}

Colour Graphic::Draw_Colour() const
{
    float group_alpha = Canvas_Group::Group_Alpha(Object());
    return {m_Colour.r * m_Tint.r, m_Colour.g * m_Tint.g, m_Colour.b * m_Tint.b,
            m_Colour.a * m_Tint.a * group_alpha};
}

Rect_Transform* Graphic::Get_Rect_Transform() const
{
    return Object().Get_Component<Rect_Transform>();
}

bool Graphic::Raycast(Vec2 screen_point) const
{
    if (!Raycast_Target || !Is_Active_And_Enabled())
        return false;
    Rect_Transform* rt = Get_Rect_Transform();
    if (!rt || !rt->Contains(screen_point))
        return false;
    // The group check can climb through the parents, so it runs only for points inside the
    // rectangle.
    return Canvas_Group::Group_Blocks_Raycasts(Object()) && Rect_Mask::Is_Visible_At(Object(), screen_point);
}
