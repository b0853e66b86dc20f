/*
 * Shows an item as worn, owned or locked, and can flash itself after an unlock. Update_Button
 * redraws from the item's current state and has to be called after each change. Shop_Screen_v02
 * reads the item back through Get_Shop_Item when it looks for locked ones, and calls
 * Highlight_Button on the one it picked.
 */
#include "shop/Shop_Item_Button_v02.h"

#include "core/GDG_Utils.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/ui/Image.h"
#include "shop/Shop_Item.h"

void Shop_Item_Button_v02::Reflect(Reflector& r)
{
    r.Field("Shop_Item", &Shop_Item_Button_v02::Shop_Item)
        .Field("In_Use_View", &Shop_Item_Button_v02::In_Use_View)
        .Field("Owned_View", &Shop_Item_Button_v02::Owned_View)
        .Field("Locked_View", &Shop_Item_Button_v02::Locked_View)
        .Field("Shine", &Shop_Item_Button_v02::Shine)
        .Field("Item_Icon", &Shop_Item_Button_v02::Item_Icon)
        .Field("Locked_Item_Icon", &Shop_Item_Button_v02::Locked_Item_Icon)
        .Field("Click_Countdown", &Shop_Item_Button_v02::Click_Countdown)
        .Method("Update_Button", &Shop_Item_Button_v02::Update_Button)
        .Method("Click_Button", &Shop_Item_Button_v02::Click_Button)
        .Method("Highlight_Button", &Shop_Item_Button_v02::Highlight_Button);
    // Queries and steps a script may call as well.
    r.Method("Init_Button", &Shop_Item_Button_v02::Init_Button);
    r.Method("Get_Shop_Item", &Shop_Item_Button_v02::Get_Shop_Item);
}
STOMP_REGISTER_COMPONENT(Shop_Item_Button_v02);

void Shop_Item_Button_v02::Update_Button()
{
    const ::Shop_Item* item = Shop_Item.Get();
    if (!item)
        return;
    GDG_Utils::Set_Active(In_Use_View, false);
    GDG_Utils::Set_Active(Owned_View, false);
    GDG_Utils::Set_Active(Locked_View, false);
    // Both icons get the sprite whatever the state, so neither keeps the picture of an earlier
    // item.
    for (Image* icon : {Item_Icon.Get(), Locked_Item_Icon.Get()})
        if (icon)
            icon->Set_Sprite(item->Image);
    using S = ::Shop_Item::e_Item_State;
    // The four states short of Owned, from Locked to Buyable, share Locked_View.
    if (item->State == S::Owned)
        GDG_Utils::Set_Active(Owned_View, true);
    else if (item->State == S::In_Use)
        GDG_Utils::Set_Active(In_Use_View, true);
    else
        GDG_Utils::Set_Active(Locked_View, true);
}

void Shop_Item_Button_v02::Click_Button()
{
    ::Shop_Item* item = Take_Click();
    if (!item)
        return;
    if (Click_Callback)
        Click_Callback(item);
}

// Fades the shine to white and black twice, four steps of 0.2 seconds, so it is hidden again after
// 0.8 seconds.
void Shop_Item_Button_v02::Highlight_Button()
{
    Image* shine = Shine.Get();
    if (!shine)
        return;
    shine->Object().Set_Active(true);
    // The tween outlasts this call and the button may be destroyed while it runs, for instance by
    // a category change, so the lambdas hold a Ref and check it each time.
    Ref<Image> ref(shine);
    auto get = [ref] { return ref ? ref->Get_Colour() : Colour::White(); };
    auto set = [ref](Colour c)
    {
        if (ref)
            ref->Set_Colour(c);
    };
    const Colour white(1, 1, 1, 1), black(0, 0, 0, 1);
    Tweens()
        .New_Sequence()
        .Append(Tweens().Colour_To(get, set, white, 0.2f))
        .Append(Tweens().Colour_To(get, set, black, 0.2f))
        .Append(Tweens().Colour_To(get, set, white, 0.2f))
        .Append(Tweens().Colour_To(get, set, black, 0.2f))
        .Append_Callback(
            [ref]
            {
                if (ref)
                    ref->Object().Set_Active(false);
            });
}
