#include "platform/ui/Rect_Mask.h"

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
