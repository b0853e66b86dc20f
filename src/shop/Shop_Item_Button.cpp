/*
 * Holds back clicks on a video-locked item: Take_Click starts a five-second wait and Update runs
 * it down by frame time.
 */
#include "shop/Shop_Item_Button.h"

#include "platform/scene/Engine.h"
#include "shop/Shop_Item.h"

void Shop_Item_Button::Init_Button(::Shop_Item* item, std::function<void(::Shop_Item*)> click_callback)
{
    Shop_Item = item;
    Click_Callback = std::move(click_callback);
    Update_Button();
}

void Shop_Item_Button::Update()
{
    const ::Shop_Item* item = Shop_Item.Get();
    if (item && item->State == ::Shop_Item::e_Item_State::RV_Locked && Click_Countdown > 0.0f)
        Click_Countdown -= Get_Engine().Delta_Time();
}

::Shop_Item* Shop_Item_Button::Take_Click()
{
    ::Shop_Item* item = Shop_Item.Get();
    if (!item)
        return nullptr;
    if (item->State == ::Shop_Item::e_Item_State::RV_Locked && Click_Countdown > 0.0f)
        return nullptr;
    // Set for every state but checked only for RV_Locked, so an owned item can be clicked again at
    // once.
    Click_Countdown = Click_Interval;
    return item;
}
