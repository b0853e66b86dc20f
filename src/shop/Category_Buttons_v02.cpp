/*
 * Paints a row of tabs so that at most one of them looks selected. Activate_Button first gives the
 * tabs the unselected look and then the chosen one the selected look, both through Set_Tab, which
 * keeps background, shadow and pulse in step.
 */
#include "shop/Category_Buttons_v02.h"

#include "gameplay/Object_Scale_Shaker.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Image.h"

void Category_Buttons_v02::Reflect(Reflector& r)
{
    r.Field("Buttons", &Category_Buttons_v02::Buttons)
        .Field("Active_BG", &Category_Buttons_v02::Active_BG)
        .Field("Inactive_BG", &Category_Buttons_v02::Inactive_BG)
        .Method("Activate_Button", &Category_Buttons_v02::Activate_Button);
}
STOMP_REGISTER_COMPONENT(Category_Buttons_v02);

void Category_Buttons_v02::Set_Tab(Image& tab, const std::string& background, bool selected)
{
    tab.Set_Sprite(background);
    if (Game_Object* shadow = tab.Object().Find_Child("Shadow"))
        shadow->Set_Active(selected);
    if (auto* pulse = tab.Object().Get_Component<Object_Scale_Shaker>())
    {
        if (!selected)
            pulse->Reset();
        pulse->Set_Enabled(selected);
    }
}

void Category_Buttons_v02::Activate_Button(int index)
{
    for (auto& ref : Buttons)
        if (Image* tab = ref.Get())
            Set_Tab(*tab, Inactive_BG, false);
    // An index outside the list, such as -1, leaves the whole row unselected, because the loop
    // above has already run.
    if (index >= 0 && index < int(Buttons.size()))
        if (Image* tab = Buttons[size_t(index)].Get())
            Set_Tab(*tab, Active_BG, true);
}
