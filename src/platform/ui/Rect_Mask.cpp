/*
 * Answers whether a screen point survives the enabled masks on an object and its ancestors, and
 * which rectangle those masks leave of the screen. Both walks climb from the object to the root
 * and read each mask's rectangle afresh.
 */
#include "platform/ui/Rect_Mask.h"

#include <algorithm>

#include "platform/scene/Game_Object.h"
#include "platform/ui/Rect_Transform.h"

STOMP_REGISTER_COMPONENT(Rect_Mask);

void Rect_Mask::Awake()
{
    Rect_Transform::Require(Object());
}

bool Rect_Mask::Is_Visible_At(const Game_Object& object, Vec2 screen_point)
{
    for (const Game_Object* o = &object; o; o = o->Parent())
    {
        Rect_Mask* mask = o->Get_Component<Rect_Mask>();
        if (!mask || !mask->Enabled())
            continue;
        if (auto* rt = o->Get_Component<Rect_Transform>(); rt && !rt->Contains(screen_point))
            return false;
    }
    return true;
}

bool Rect_Mask::Clip_Rect(const Game_Object& object, Rect& clip)
{
    bool clipped = false;
    Vec2 lo, hi;
    for (const Game_Object* o = &object; o; o = o->Parent())
    {
        Rect_Mask* mask = o->Get_Component<Rect_Mask>();
        Rect_Transform* rt = o->Get_Component<Rect_Transform>();
        if (!mask || !mask->Enabled() || !rt)
            continue;
        Rect r = rt->Screen_Rect();
        lo = clipped ? Vec2{std::max(lo.x, r.x), std::max(lo.y, r.y)} : r.Min();
        hi = clipped ? Vec2{std::min(hi.x, r.Max().x), std::min(hi.y, r.Max().y)} : r.Max();
        clipped = true;
    }
    // Masks that do not overlap leave hi below lo, so hi is raised to lo: spans 0..50 and 80..120
    // give lo 80, hi 50, hence width 0. With no mask, clip stays untouched.
    if (clipped)
        clip = Rect::From_Min_Max(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
    return clipped;
}
