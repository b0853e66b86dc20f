/*
 * Fills one trip card from its Bonus_Level_List and passes accepted clicks on to whoever set the
 * card up. Init stores the list and the callback, then draws the card. Update_Button reads the
 * list's state at that moment, so it has to run again after the state changes. Click_Button
 * filters the click and hands the list to the callback without changing the trip itself; the
 * countdown it starts is run down by Update.
 */
#include "shop/Bonus_Level_Item_Button.h"

#include <algorithm>

#include "core/GDG.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Bonus_Level_List.h"
#include "services/Audio_Control.h"

void Bonus_Level_Item_Button::Reflect(Reflector& r)
{
    r.Field("Bonus_Level_List", &Bonus_Level_Item_Button::Bonus_Level_List);
    r.Field("Owned_View", &Bonus_Level_Item_Button::Owned_View);
    r.Field("Buyable_View", &Bonus_Level_Item_Button::Buyable_View);
    r.Field("Watch_Ads_View", &Bonus_Level_Item_Button::Watch_Ads_View);
    r.Field("Coming_Soon", &Bonus_Level_Item_Button::Coming_Soon);
    r.Field("Item_Title", &Bonus_Level_Item_Button::Item_Title);
    r.Field("Item_Icon", &Bonus_Level_Item_Button::Item_Icon);
    r.Field("Item_Price", &Bonus_Level_Item_Button::Item_Price);
    r.Field("Item_Levels", &Bonus_Level_Item_Button::Item_Levels);
    r.Field("Click_Countdown", &Bonus_Level_Item_Button::Click_Countdown);
    r.Method("Update_Button", &Bonus_Level_Item_Button::Update_Button);
    r.Method("Click_Button", &Bonus_Level_Item_Button::Click_Button);
    // Queries and steps a script may call as well.
    r.Method("Init", &Bonus_Level_Item_Button::Init);
}
STOMP_REGISTER_COMPONENT(Bonus_Level_Item_Button);

void Bonus_Level_Item_Button::Update()
{
    // The last step may end a little below zero; Click_Button asks only for more than zero, so
    // that counts as expired.
    if (Click_Countdown > 0.0f)
        Click_Countdown -= Time::Delta_Time();
}

// A null list is accepted: the card then keeps the template's look and its clicks do nothing.
void Bonus_Level_Item_Button::Init(::Bonus_Level_List* list,
                                   std::function<void(::Bonus_Level_List*)> click_callback)
{
    Bonus_Level_List = list;
    Click_Callback = std::move(click_callback);
    Update_Button();
}

void Bonus_Level_Item_Button::Update_Button()
{
    const ::Bonus_Level_List* list = Bonus_Level_List.Get();
    if (!list)
        return;
    // Switched off before one is chosen below; otherwise a redraw after RV_Locked turned to Owned
    // would show both views.
    for (auto* view : {Owned_View.Get(), Buyable_View.Get(), Watch_Ads_View.Get()})
        if (view)
            view->Set_Active(false);
    if (auto* title = Item_Title.Get())
    {
        std::string name = list->Name();
        // Works on a copy, so the list keeps its underscores: "Big_City" is shown as "Big City".
        std::replace(name.begin(), name.end(), '_', ' ');
        title->Set_Text(name);
    }
    if (auto* icon = Item_Icon.Get())
    {
        icon->Set_Sprite(list->Image);
        icon->Set_Enabled(true);
    }
    if (auto* price = Item_Price.Get())
        price->Set_Text(std::to_string(list->Price));
    if (auto* levels = Item_Levels.Get())
    {
        const size_t n = list->Bonus_Levels.size();
        // One level gives "1 LEVEL"; 0 and 3 give "0 LEVELS" and "3 LEVELS".
        levels->Set_Text(std::to_string(n) + (n == 1 ? " LEVEL" : " LEVELS"));
    }
    using State = ::Bonus_Level_List::e_Item_State;
    Game_Object* shown = nullptr;
    switch (list->State)
    {
    case State::RV_Locked:
        shown = Watch_Ads_View.Get();
        break;
    case State::Buyable:
        shown = Buyable_View.Get();
        break;
    case State::Owned:
        shown = Owned_View.Get();
        break;
    case State::Coming_Soon:
        shown = Coming_Soon.Get();
        break;
    }
    // Null when the state's view is not assigned; the other parts of the card are filled all the
    // same.
    if (shown)
        shown->Set_Active(true);
}

void Bonus_Level_Item_Button::Click_Button()
{
    ::Bonus_Level_List* list = Bonus_Level_List.Get();
    if (!list)
        return;
    using State = ::Bonus_Level_List::e_Item_State;
    if (list->State == State::Coming_Soon)
        return;
    // Only the video state waits. A second tap 2 seconds after the first finds about 3 seconds
    // left and is dropped, while a Buyable or Owned card takes it.
    if (list->State == State::RV_Locked && Click_Countdown > 0.0f)
        return;
    Click_Countdown = Click_Interval;
    if (auto* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
    // Kept last: the callback can lead to the screen's Hide, which destroys the cards, and nothing
    // here touches the card afterwards.
    if (Click_Callback)
        Click_Callback(list);
}
