/*
 * Marks the selected tab of a row by its height. Activate_Button lowers every tab to Inactive_Y
 * and then raises the chosen one to Active_Y, so no earlier selection has to be remembered.
 * Set_Local_Y changes only the vertical position, leaving the horizontal layout alone.
 */
#include "shop/Tier_Buttons_v02.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Rect_Transform.h"

void Tier_Buttons_v02::Reflect(Reflector& r)
{
    r.Field("Buttons", &Tier_Buttons_v02::Buttons)
        .Field("Active_Y", &Tier_Buttons_v02::Active_Y)
        .Field("Inactive_Y", &Tier_Buttons_v02::Inactive_Y)
        .Method("Activate_Button", &Tier_Buttons_v02::Activate_Button);
}
STOMP_REGISTER_COMPONENT(Tier_Buttons_v02);

namespace
{
void Set_Local_Y(Game_Object& tab, float y)
{
    // Widgets are placed by their anchored position; other objects by the transform.
    if (auto* rect = tab.Get_Component<Rect_Transform>())
    {
        Vec2 p = rect->Get_Anchored_Position();
        rect->Set_Anchored_Position(Vec2(p.x, y));
        return;
    }
    Vec3 p = tab.Get_Transform().Local_Position();
    tab.Get_Transform().Set_Local_Position(Vec3(p.x, y, p.z));
}
} // namespace

void Tier_Buttons_v02::Activate_Button(int index)
{
    for (auto& ref : Buttons)
        if (Game_Object* tab = ref.Get())
            Set_Local_Y(*tab, Inactive_Y);
    // An index outside the list, such as -1, raises nothing and so leaves the whole row
    // unselected.
    if (index >= 0 && index < int(Buttons.size()))
        if (Game_Object* tab = Buttons[size_t(index)].Get())
            Set_Local_Y(*tab, Active_Y);
}
