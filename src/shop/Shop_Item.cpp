/*
 * Carries a shop item from click to wearing. Item_Button_Clicked stores the caller's callback and
 * branches on the state: a video or a purchase leads to Use_Item, which frees the item's wear
 * slots, puts on its sub-items and marks the item In_Use. Changes made here go through Set_State,
 * so the shop service hears of them. The stored callback runs after the change, at once or when a
 * video or coin offer has finished, so it must stay in place until then.
 */
#include "shop/Shop_Item.h"

#include <algorithm>

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/UI_Control.h"
#include "gameplay/Player_Control.h"
#include "platform/external/Services.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log.h"
#include "progression/Game_Control.h"
#include "services/Message_Popup.h"
#include "services/Monetization_Control.h"
#include "shop/Shop_Control.h"

void Shop_Item::Reflect(Reflector& r)
{
    r.Field("Image", &Shop_Item::Image)
        .Field("Video_Clip", &Shop_Item::Video_Clip)
        .Field("Item_Tier", &Shop_Item::Item_Tier)
        .Field("State", &Shop_Item::State)
        .Field("Unlock_Level", &Shop_Item::Unlock_Level)
        .Field("Watch_Ads", &Shop_Item::Watch_Ads)
        .Field("Price", &Shop_Item::Price)
        .Field("Toggle_Groups", &Shop_Item::Toggle_Groups)
        .Field("Removable", &Shop_Item::Removable)
        .Field("Sub_Items", &Shop_Item::Sub_Items)
        .Method("Item_Button_Clicked", &Shop_Item::Item_Button_Clicked)
        .Method("Ad_Watched_For_Item", &Shop_Item::Ad_Watched_For_Item)
        .Method("Unlock_Item", &Shop_Item::Unlock_Item)
        .Method("Random_Unlock_Item", &Shop_Item::Random_Unlock_Item)
        .Method("Unlock_Item_For_Daily_Mission", &Shop_Item::Unlock_Item_For_Daily_Mission)
        .Method("Use_As_Sub_Item", &Shop_Item::Use_As_Sub_Item)
        .Method("Set_State", &Shop_Item::Set_State);
    // Queries and steps a script may call as well.
    r.Method("Filter_Matches", &Shop_Item::Filter_Matches);
    r.Method("Is_Available", &Shop_Item::Is_Available);
    r.Method("Item_Name", &Shop_Item::Item_Name);
    r.Method("Watch_Ad_For_Item", &Shop_Item::Watch_Ad_For_Item);
    r.Method("Buy_Item", &Shop_Item::Buy_Item);
    r.Method("Click_After_Ad_Watch", &Shop_Item::Click_After_Ad_Watch);
    r.Method("Use_Item", &Shop_Item::Use_Item);
}
STOMP_REGISTER_COMPONENT(Shop_Item);

namespace
{
// The shop's pulses go to the haptics library itself, so the player's setting does not mute them.
void Light_Haptic()
{
    Services::Haptics().Play(Haptics::e_Haptic_Type::Light_Impact);
}

// The giant's feet and pelvis follow whether she wears shoes now.
void Seat_Player_Legs()
{
    if (Player_Control* player = GDG::Player_Control.Get())
        player->UpdateLegsPosOnGround();
}
} // namespace

// State is written before the shop is told, so a listener that reads the item sees the new value.
// Without a shop service the state still changes, but nobody hears of it.
void Shop_Item::Set_State(e_Item_State new_state)
{
    if (new_state == State)
        return;
    State = new_state;
    if (Shop_Control* shop = GDG::Shop_Control.Get())
        shop->Item_Sate_Changed(this);
}

void Shop_Item::Call_Click_Callback()
{
    if (Click_Update_Callback)
    {
        auto callback = Click_Update_Callback; // the callback may click again and replace it
        callback();
    }
}

// Each click replaces the stored callback, even one that ends without calling it, as on a locked
// item or a worn one that is not Removable.
void Shop_Item::Item_Button_Clicked(std::function<void()> callback)
{
    Click_Update_Callback = std::move(callback);
    switch (State)
    {
    case e_Item_State::Locked:
        break;
    case e_Item_State::Level_Locked:
        if (UI_Control* ui = GDG::UI_Control.Get(); ui && ui->Message_Popup_Control)
            ui->Message_Popup_Control->Show_Mesage("Reach Level " + std::to_string(Unlock_Level) +
                                                   " to unlock!");
        break;
    case e_Item_State::RV_Locked:
        Watch_Ad_For_Item();
        break;
    case e_Item_State::Buyable:
        Buy_Item();
        break;
    case e_Item_State::Owned:
        Use_Item();
        Call_Click_Callback();
        break;
    case e_Item_State::In_Use:
        if (Removable)
        {
            Set_State(e_Item_State::Owned);
            // Shoes taken off lower her as shoes put on lift her.
            Seat_Player_Legs();
            Call_Click_Callback();
        }
        break;
    }
}

void Shop_Item::Watch_Ad_For_Item()
{
    if (Monetization_Control* ads = GDG::Monetization_Control.Get())
        ads->Show_Rewarded_Video(this, &Shop_Item::Ad_Watched_For_Item, Name());
    Light_Haptic();
}

// The state is checked again because it may have changed while the video ran; a second reward call
// finds the item In_Use and does nothing.
void Shop_Item::Ad_Watched_For_Item()
{
    if (State != e_Item_State::RV_Locked)
        return;
    Use_Item();
    Call_Click_Callback();
}

void Shop_Item::Buy_Item()
{
    Game_Control* game = GDG::Game_Control.Get();
    if (!game)
        return;
    const bool spent =
        game->Spend_Coins(Price, GDG_Utils::While_Alive(this, &Shop_Item::Click_After_Ad_Watch));
    if (!spent)
        return; // the not-enough-coins offer is open; it repeats this click when it pays out
    Use_Item();
    Light_Haptic();
    Call_Click_Callback();
}

// Goes through the whole state switch again instead of straight to the purchase, so an item that
// became Owned meanwhile is worn, not paid for twice. The callback is passed by value, so the
// member is copied before it is replaced.
void Shop_Item::Click_After_Ad_Watch()
{
    Item_Button_Clicked(Click_Update_Callback);
}

// Old wearers of the slots become Owned first, then the sub-items go on, and the item itself turns
// In_Use last. A dress in Upper_Wear and Lower_Wear thus takes off both a worn top and a worn
// skirt.
void Shop_Item::Use_Item(int depth)
{
    Shop_Control* shop = GDG::Shop_Control.Get();
    if (shop)
    {
        for (e_Shop_Toggle_Group slot : Toggle_Groups)
            for (const Ref<Shop_Item>& other_ref : shop->Shop_Items)
            {
                Shop_Item* other = other_ref.Get();
                if (other && other != this && other->State == e_Item_State::In_Use && other->Occupies(slot))
                    other->Set_State(e_Item_State::Owned);
            }
        // Sub-items naming each other would never end; a real outfit is never this deep.
        if (depth < 8)
            for (const std::string& name : Sub_Items)
                if (Shop_Item* sub = shop->Get_Shop_Item_With_Name(name); sub && sub != this)
                    sub->Use_Item(depth + 1);
        if (depth >= 8 && !Sub_Items.empty())
            Log::Warning("Shop_Item: sub-items of " + Name() + " go too deep; the rest are skipped");
    }
    Set_State(e_Item_State::In_Use);
    Light_Haptic();
    Seat_Player_Legs();
}

// Watch_Ads outranks Price: an item with both set becomes RV_Locked, one with only a Price of 300
// becomes Buyable, and a free one becomes Owned and, with use_now, In_Use. The present state is
// not looked at, so the caller must pass over items already owned.
void Shop_Item::Unlock_Item(bool use_now)
{
    if (Watch_Ads)
        Set_State(e_Item_State::RV_Locked);
    else if (Price > 0)
        Set_State(e_Item_State::Buyable);
    else
    {
        Set_State(e_Item_State::Owned);
        if (use_now)
            Use_Item();
    }
}

// For a locked item the listeners hear two changes, Owned and then In_Use.
void Shop_Item::Random_Unlock_Item()
{
    Set_State(e_Item_State::Owned);
    Use_Item();
}

void Shop_Item::Unlock_Item_For_Daily_Mission()
{
    if (State != e_Item_State::In_Use)
        Use_Item();
}

bool Shop_Item::Occupies(e_Shop_Toggle_Group slot) const
{
    return std::find(Toggle_Groups.begin(), Toggle_Groups.end(), slot) != Toggle_Groups.end();
}

// One shared slot is enough: an item in Upper_Wear and Lower_Wear matches a filter of Lower_Wear
// alone. An item without slots, or an empty filter, matches nothing.
bool Shop_Item::Filter_Matches(const std::vector<e_Shop_Toggle_Group>& filter) const
{
    for (e_Shop_Toggle_Group slot : Toggle_Groups)
        if (std::find(filter.begin(), filter.end(), slot) != filter.end())
            return true;
    return false;
}
