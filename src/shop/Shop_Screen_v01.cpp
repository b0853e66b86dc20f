/*
 * Opens and closes a window over the whole catalogue. Show adds a button for each live item
 * through Add_Item_Button and Hide removes them through Clear_And_Save, which also saves the game,
 * so the two must alternate: a second Show without a Hide would add the row again.
 */
#include "shop/Shop_Screen_v01.h"

#include "core/GDG.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Scroll_Rect.h"
#include "services/Audio_Control.h"
#include "shop/Shop_Control.h"

void Shop_Screen_v01::Reflect(Reflector& r)
{
    r.Field("Item_Button_Template", &Shop_Screen_v01::Item_Button_Template)
        .Field("Scroll_Rect", &Shop_Screen_v01::Scroll_Rect)
        .Field("Shop_Menu_Content", &Shop_Screen_v01::Shop_Menu_Content)
        .Field("Character_View_Setup", &Shop_Screen_v01::Character_View_Setup)
        .Method("Show", &Shop_Screen_v01::Show)
        .Method("Hide", &Shop_Screen_v01::Hide);
    // Queries and steps a script may call as well.
    r.Method("Button_Clicked", &Shop_Screen_v01::Button_Clicked);
}
STOMP_REGISTER_COMPONENT(Shop_Screen_v01);

namespace
{
void Menu_Click()
{
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
}
} // namespace

void Shop_Screen_v01::Show()
{
    Object().Set_Active(true);
    if (Game_Object* view = Character_View_Setup.Get())
        view->Set_Active(true);
    if (const Shop_Control* shop = GDG::Shop_Control.Get())
        for (const Ref<Shop_Item>& ref : shop->Shop_Items)
            if (Shop_Item* item = ref.Get())
                Add_Item_Button(item);
    // Starts the row at its left end, wherever the last visit scrolled it.
    if (::Scroll_Rect* scroll = Scroll_Rect.Get())
        scroll->Set_Horizontal_Normalized_Position(0.0f);
    Menu_Click();
}

void Shop_Screen_v01::Hide()
{
    Object().Set_Active(false);
    if (Game_Object* view = Character_View_Setup.Get())
        view->Set_Active(false);
    Clear_And_Save();
}

// Owned has no sound here because Shop_Item_Button_v01 already clicked when pressed. That button
// is silent for an In_Use item, so taking one off sounds here, and a worn item that cannot come
// off makes no sound.
void Shop_Screen_v01::Play_Click_Sound(Shop_Item::e_Item_State before)
{
    Audio_Control* audio = GDG::Audio_Control.Get();
    if (!audio)
        return;
    using S = Shop_Item::e_Item_State;
    if (before == S::Buyable)
        audio->Play_Buy_Item();
    else if (before == S::In_Use || before == S::RV_Locked)
        audio->Play_Menu_Click();
}
