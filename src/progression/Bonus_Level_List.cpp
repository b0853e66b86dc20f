/*
 * Takes a click on one bonus level list through to its start. Item_Button_Clicked keeps the
 * caller's callback and branches on State: an owned list starts at once, a buyable one is paid for
 * first, and a video-locked one waits for its ad. These paths meet in Use_Item, which marks the
 * list owned and asks the game section to start it by name. The callback runs after that, from a
 * copy taken beforehand.
 */
#include "progression/Bonus_Level_List.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Game_Section.h"
#include "core/Section_Control.h"
#include "platform/external/Services.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "progression/Game_Control.h"
#include "services/Monetization_Control.h"

STOMP_REFLECT_ENUM(Bonus_Level_List::e_Item_State, RV_Locked, Buyable, Owned, Coming_Soon);

namespace
{
void Light_Haptic()
{
    Services::Haptics().Play(Haptics::e_Haptic_Type::Light_Impact);
}
} // namespace

void Bonus_Level_List::Reflect(Reflector& r)
{
    r.Field("Image", &Bonus_Level_List::Image);
    r.Field("Bonus_Levels", &Bonus_Level_List::Bonus_Levels);
    r.Field("State", &Bonus_Level_List::State);
    r.Field("Price", &Bonus_Level_List::Price);
    r.Method("Set_State", &Bonus_Level_List::Set_State);
    r.Method("Item_Button_Clicked", &Bonus_Level_List::Item_Button_Clicked);
    r.Method("Watch_Ad_For_Item", &Bonus_Level_List::Watch_Ad_For_Item);
    r.Method("Ad_Watched_For_Item", &Bonus_Level_List::Ad_Watched_For_Item);
    r.Method("Buy_Item", &Bonus_Level_List::Buy_Item);
    r.Method("Click_After_Ad_Watch", &Bonus_Level_List::Click_After_Ad_Watch);
    r.Method("Use_Item", &Bonus_Level_List::Use_Item);
    // Queries and steps a script may call as well.
    r.Method("Unlocked", &Bonus_Level_List::Unlocked);
}
STOMP_REGISTER_COMPONENT(Bonus_Level_List);

void Bonus_Level_List::Set_Unlocked(bool unlocked)
{
    if (unlocked)
        State = e_Item_State::Owned;
}

void Bonus_Level_List::Set_State(e_Item_State new_state)
{
    if (State != new_state)
        State = new_state;
}

void Bonus_Level_List::Item_Button_Clicked(std::function<void()> click_update_callback)
{
    Click_Update_Callback = std::move(click_update_callback);
    switch (State)
    {
    case e_Item_State::Owned:
    {
        // Use_Item may start a new level and with it replace this callback; run the one we hold.
        auto callback = Click_Update_Callback;
        Use_Item();
        if (callback)
            callback();
        break;
    }
    case e_Item_State::Buyable:
        Buy_Item();
        break;
    case e_Item_State::RV_Locked:
        Watch_Ad_For_Item();
        break;
    case e_Item_State::Coming_Soon:
        break;
    }
}

void Bonus_Level_List::Watch_Ad_For_Item()
{
    // Nothing is unlocked here: the list opens in Ad_Watched_For_Item, which is handed over as the
    // ad's callback.
    if (auto* ads = GDG::Monetization_Control.Get())
        ads->Show_Rewarded_Video(this, &Bonus_Level_List::Ad_Watched_For_Item, Name());
    Light_Haptic();
}

void Bonus_Level_List::Ad_Watched_For_Item()
{
    // Owned meanwhile (another path opened it): the list is not started a second time.
    if (State != e_Item_State::RV_Locked)
        return;
    auto callback = Click_Update_Callback;
    Use_Item();
    if (callback)
        callback();
}

void Bonus_Level_List::Buy_Item()
{
    Game_Control* game = GDG::Game_Control.Get();
    if (!game)
        return;
    // With a Price of 5, a player holding 4 tickets gets the one-ticket offer, while one holding 3
    // falls through to the plain call below and sees a message.
    if (game->Tickets == Price - 1)
    {
        // Fails, and opens the offer of the one missing ticket; its video repeats this click.
        game->Spend_Tickets(Price, 1, GDG_Utils::While_Alive(this, &Bonus_Level_List::Click_After_Ad_Watch));
        return;
    }
    // The bool picks the overload that shows a message on failure. The tickets are taken here,
    // before the list opens.
    if (!game->Spend_Tickets(Price, true))
        return;
    auto callback = Click_Update_Callback;
    Use_Item();
    if (callback)
        callback();
    Light_Haptic();
}

void Bonus_Level_List::Click_After_Ad_Watch()
{
    // State is read afresh, so a list that is still Buyable goes through Buy_Item again, now with
    // the new ticket balance. The parameter is taken by value, so handing over the member itself
    // copies it before it is overwritten.
    Item_Button_Clicked(Click_Update_Callback);
}

void Bonus_Level_List::Use_Item()
{
    Set_State(e_Item_State::Owned);
    // If the current section is not a Game_Section, the cast gives null: the list is then owned
    // but not started.
    if (GDG::Section_Control)
        if (auto* section = dynamic_cast<Game_Section*>(GDG::Section_Control->Game_Section.Get()))
            section->Start_Bonus_Level_List(Name());
    Light_Haptic();
}
