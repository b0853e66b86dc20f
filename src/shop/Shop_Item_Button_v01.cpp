/*
 * Draws one shop item as a button with the view of its state, and passes its clicks on.
 * Init_Button in the base class stores the item and calls Update_Button, which must be called
 * again after a state change, since nothing here watches the item. Click_Button asks Take_Click
 * first, so a click during the video wait neither sounds nor reaches the callback.
 */
#include "shop/Shop_Item_Button_v01.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Audio_Control.h"
#include "shop/Shop_Item.h"

void Shop_Item_Button_v01::Reflect(Reflector& r)
{
    r.Field("Shop_Item", &Shop_Item_Button_v01::Shop_Item)
        .Field("In_Use_View", &Shop_Item_Button_v01::In_Use_View)
        .Field("Owned_View", &Shop_Item_Button_v01::Owned_View)
        .Field("Buyable_View", &Shop_Item_Button_v01::Buyable_View)
        .Field("Buy_Confirm_Bg", &Shop_Item_Button_v01::Buy_Confirm_Bg)
        .Field("Watch_Ads_View", &Shop_Item_Button_v01::Watch_Ads_View)
        .Field("Locked_View", &Shop_Item_Button_v01::Locked_View)
        .Field("Item_Icon", &Shop_Item_Button_v01::Item_Icon)
        .Field("Item_Price", &Shop_Item_Button_v01::Item_Price)
        .Field("Unlock_Level", &Shop_Item_Button_v01::Unlock_Level)
        .Field("Click_Countdown", &Shop_Item_Button_v01::Click_Countdown)
        .Method("Update_Button", &Shop_Item_Button_v01::Update_Button)
        .Method("Click_Button", &Shop_Item_Button_v01::Click_Button);
    // Queries and steps a script may call as well.
    r.Method("Init_Button", &Shop_Item_Button_v01::Init_Button);
}
STOMP_REGISTER_COMPONENT(Shop_Item_Button_v01);

void Shop_Item_Button_v01::Update_Button()
{
    const ::Shop_Item* item = Shop_Item.Get();
    if (!item)
        return;
    // All views go off first, so the one switched on below is the only one left. Buy_Confirm_Bg is
    // in the hide list alone; no state shows it here.
    for (const Ref<Game_Object>* view :
         {&In_Use_View, &Owned_View, &Buyable_View, &Buy_Confirm_Bg, &Watch_Ads_View, &Locked_View})
        GDG_Utils::Set_Active(*view, false);
    if (Image* icon = Item_Icon.Get())
        icon->Set_Sprite(item->Image);
    if (Text* price = Item_Price.Get())
        price->Set_Text(std::to_string(item->Price));
    using S = ::Shop_Item::e_Item_State;
    // The level text is left as it was for other states; an Unlock_Level of 12 reads "Lvl 12".
    if (item->State == S::Level_Locked && item->Unlock_Level > 0)
        if (Text* level = Unlock_Level.Get())
            level->Set_Text("Lvl " + std::to_string(item->Unlock_Level));
    const Ref<Game_Object>* shown = nullptr;
    switch (item->State)
    {
    case S::In_Use:
        shown = &In_Use_View;
        break;
    case S::Owned:
        shown = &Owned_View;
        break;
    case S::Buyable:
        shown = &Buyable_View;
        break;
    case S::RV_Locked:
        shown = &Watch_Ads_View;
        break;
    case S::Locked:
    case S::Level_Locked:
        shown = &Locked_View;
        break;
    }
    if (shown)
        GDG_Utils::Set_Active(*shown, true);
}

void Shop_Item_Button_v01::Click_Button()
{
    ::Shop_Item* item = Take_Click();
    if (!item)
        return;
    // The state is read before the callback, which may change it. A worn item gets no click here;
    // Shop_Screen_v01 sounds it when the item comes off.
    if (item->State != ::Shop_Item::e_Item_State::In_Use)
        if (Audio_Control* audio = GDG::Audio_Control.Get())
            audio->Play_Menu_Click();
    if (Click_Callback)
        Click_Callback(item);
}
