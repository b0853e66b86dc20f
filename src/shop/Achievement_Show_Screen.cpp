/*
 * Walks the player through a batch of unlocked items, offering each as a rewarded video, a
 * purchase or a free claim. Show_Screen stores the batch, Show_Unlock_Item sets up the entry at
 * Current_Item_Index, and Item_Show_Complete moves the index on until the batch is used up and the
 * final callback runs. Skip and claim advance at once, while video and purchase wait for a success
 * callback built by Next_After. Reaching the end does not hide the screen; that is left to the
 * callback.
 */
#include "shop/Achievement_Show_Screen.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/UI_Control.h"
#include "platform/external/Services.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Analytics_Control.h"
#include "services/Audio_Control.h"
#include "services/Delay_Show_Element.h"
#include "shop/Shop_Item.h"

void Achievement_Show_Screen::Reflect(Reflector& r)
{
    r.Field("Item_Image", &Achievement_Show_Screen::Item_Image)
        .Field("RV_Claim_Buttons", &Achievement_Show_Screen::RV_Claim_Buttons)
        .Field("RV_Skip_Button", &Achievement_Show_Screen::RV_Skip_Button)
        .Field("Free_Claim_Buttons", &Achievement_Show_Screen::Free_Claim_Buttons)
        .Field("Buy_Now_Buttons", &Achievement_Show_Screen::Buy_Now_Buttons)
        .Field("Info_Text", &Achievement_Show_Screen::Info_Text)
        .Field("Click_Countdown", &Achievement_Show_Screen::Click_Countdown)
        .Field("Unlocked_Items", &Achievement_Show_Screen::Unlocked_Items)
        .Field("Current_Item_Index", &Achievement_Show_Screen::Current_Item_Index)
        .Field("Unlocked_Shop_Item", &Achievement_Show_Screen::Unlocked_Shop_Item)
        .Method("Hide_Screen", &Achievement_Show_Screen::Hide_Screen)
        .Method("Watch_Ad_Clicked", &Achievement_Show_Screen::Watch_Ad_Clicked)
        .Method("Skip_Clicked", &Achievement_Show_Screen::Skip_Clicked)
        .Method("Claim_Clicked", &Achievement_Show_Screen::Claim_Clicked)
        .Method("Buy_Now_Clicked", &Achievement_Show_Screen::Buy_Now_Clicked);
    // Queries and steps a script may call as well.
    r.Method("Show_Screen", &Achievement_Show_Screen::Show_Screen);
    r.Method("Show_Unlock_Item", &Achievement_Show_Screen::Show_Unlock_Item);
    r.Method("Item_Show_Complete", &Achievement_Show_Screen::Item_Show_Complete);
}
STOMP_REGISTER_COMPONENT(Achievement_Show_Screen);

namespace
{
void Menu_Click()
{
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
}
void Buy_Sound()
{
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Buy_Item();
}
Analytics_Control* Analytics()
{
    return GDG::Analytics_Control.Get();
}
} // namespace

// Expects at least one entry: with an empty batch Show_Unlock_Item returns at its range check and
// the callback does not run. Achievement_Control tests for that before calling.
void Achievement_Show_Screen::Show_Screen(std::vector<Unlock_Info> unlocked_items,
                                          std::function<void()> screen_show_complete_callback)
{
    Unlocked_Items = std::move(unlocked_items);
    Screen_Show_Complete_Callback = std::move(screen_show_complete_callback);
    UI_Control::Hide_Play_Hints();
    Current_Item_Index = 0;
    Object().Set_Active(true);
    Show_Unlock_Item();
}

void Achievement_Show_Screen::Hide_Screen()
{
    Object().Set_Active(false);
}

void Achievement_Show_Screen::Show_Unlock_Item()
{
    // Each entry starts with the tap lock lifted, so a video watched for the previous item does
    // not block this one.
    Click_Countdown = 0.0f;
    if (Current_Item_Index < 0 || Current_Item_Index >= int(Unlocked_Items.size()))
        return;
    Shop_Item* item = Unlocked_Items[size_t(Current_Item_Index)].Shop_Item();
    // Stored before the null check, so a missing item also clears the previous one and a late
    // success for that one no longer matches.
    Unlocked_Shop_Item = item;
    if (Text* info = Info_Text.Get())
        info->Set_Text("");
    // Item_Show_Complete calls back into this method, so several missing items in a row are passed
    // over until one exists or the batch ends.
    if (!item)
    {
        Item_Show_Complete(); // the catalogue changed under the entry; nothing to offer
        return;
    }
    // Tested before the price, so a video-locked item gets the video offer even if it also has a
    // price. What is neither video-locked nor priced at 1 or more is free to claim.
    if (item->State == Shop_Item::e_Item_State::RV_Locked)
    {
        GDG_Utils::Set_Active(RV_Claim_Buttons, true);
        if (Delay_Show_Element* skip = RV_Skip_Button.Get())
            skip->Show_Element(2.5f);
        GDG_Utils::Set_Active(Free_Claim_Buttons, false);
        GDG_Utils::Set_Active(Buy_Now_Buttons, false);
    }
    else if (item->Price >= 1)
    {
        if (Text* info = Info_Text.Get())
            info->Set_Text(std::to_string(item->Price)); // in coins: the buy offer shows the coin sign
        GDG_Utils::Set_Active(RV_Claim_Buttons, false);
        GDG_Utils::Set_Active(Free_Claim_Buttons, false);
        GDG_Utils::Set_Active(Buy_Now_Buttons, true);
    }
    else
    {
        GDG_Utils::Set_Active(RV_Claim_Buttons, false);
        GDG_Utils::Set_Active(Free_Claim_Buttons, true);
        GDG_Utils::Set_Active(Buy_Now_Buttons, false);
    }
    if (Image* image = Item_Image.Get())
    {
        image->Set_Sprite(item->Image);
        // The shrink to 0.3 comes first so that each new picture grows from small to 1.05, instead
        // of starting at the size the last one reached.
        image->Get_Transform().Set_Local_Scale(Vec3(0.3f, 0.3f, 0.3f));
        Tweens().Scale_To(&image->Object(), 1.05f, 0.8f).Set_Ease(Ease::Out_Bounce);
    }
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_New_Item();
    Services::Haptics().Play(Haptics::e_Haptic_Type::Success);
}

void Achievement_Show_Screen::Item_Show_Complete()
{
    // With three entries the index runs 0, 1, 2 and the step to 3 ends the batch.
    ++Current_Item_Index;
    if (Current_Item_Index < int(Unlocked_Items.size()))
    {
        Show_Unlock_Item();
        return;
    }
    // Called through a copy, since the callback may open the screen again and replace the stored
    // function.
    if (auto callback = Screen_Show_Complete_Callback)
        callback();
}

// Builds the success callback for the item on screen right now. It holds Refs to both screen and
// item, because either may be gone when a video or purchase finishes. The sound function is called
// without a check, so it must not be null.
std::function<void()> Achievement_Show_Screen::Next_After(void (*sound)())
{
    Ref<Achievement_Show_Screen> self(this);
    Ref<Shop_Item> shown = Unlocked_Shop_Item;
    return [self, shown, sound]
    {
        Achievement_Show_Screen* screen = self.Get();
        // A late success for an entry no longer on screen moves nothing on.
        if (!screen || screen->Unlocked_Shop_Item.Get() != shown.Get())
            return;
        sound();
        screen->Item_Show_Complete();
    };
}

void Achievement_Show_Screen::Watch_Ad_Clicked()
{
    if (Click_Countdown > 0.0f)
        return;
    Shop_Item* item = Unlocked_Shop_Item.Get();
    if (!item)
        return;
    // Set before the item is asked: if success comes back during the call, Show_Unlock_Item has
    // already cleared the countdown for the next entry, and setting it afterwards would lock that
    // entry's button.
    Click_Countdown = Click_Interval;
    item->Item_Button_Clicked(Next_After(&Menu_Click));
    Menu_Click();
    // Uses the local item, not Unlocked_Shop_Item, which may already point at the next entry.
    if (Analytics_Control* a = Analytics())
        a->Send_Watch_Ad_Clicked_On_Unlock_Screen(item->Name());
}

void Achievement_Show_Screen::Skip_Clicked()
{
    Menu_Click();
    // Reported before moving on, because Item_Show_Complete replaces Unlocked_Shop_Item.
    if (Shop_Item* item = Unlocked_Shop_Item.Get())
        if (Analytics_Control* a = Analytics())
            a->Send_Skip_Clicked_On_Unlock_Screen(item->Name());
    Item_Show_Complete();
}

void Achievement_Show_Screen::Claim_Clicked()
{
    // No callback is passed because this method advances by itself; a callback from Next_After
    // could move on a second time. With no item it still advances, so the player is not held here.
    if (Shop_Item* item = Unlocked_Shop_Item.Get())
        item->Item_Button_Clicked(nullptr);
    Menu_Click();
    Item_Show_Complete();
}

void Achievement_Show_Screen::Buy_Now_Clicked()
{
    Shop_Item* item = Unlocked_Shop_Item.Get();
    if (!item)
        return;
    // The screen moves on only when the item runs the callback; until then the same offer stays up
    // and can be tapped again, as this button has no countdown.
    item->Item_Button_Clicked(Next_After(&Buy_Sound));
    Menu_Click();
    if (Analytics_Control* a = Analytics())
        a->Send_Buy_Now_Clicked_On_Unlock_Screen(item->Name());
}

void Achievement_Show_Screen::Update()
{
    // Ends at zero or slightly below, and Watch_Ad_Clicked treats both as ready.
    if (Click_Countdown > 0.0f)
        Click_Countdown -= Get_Engine().Delta_Time();
}
