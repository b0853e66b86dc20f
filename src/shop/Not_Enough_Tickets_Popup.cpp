/*
 * Supplies the ticket side of the shared offer, namely the grant and the wording, while
 * Not_Enough_Popup shows the offer, runs the video and repeats the payment.
 */
#include "shop/Not_Enough_Tickets_Popup.h"

#include "core/GDG.h"
#include "platform/reflect/Reflection.h"
#include "platform/ui/Text.h"
#include "progression/Game_Control.h"

void Not_Enough_Tickets_Popup::Reflect(Reflector& r)
{
    // Show_Offer is overloaded, so each registration needs a cast to pick one; the casts name
    // Not_Enough_Popup because the overloads are declared there.
    r.Field("Offer_Amount", &Not_Enough_Tickets_Popup::Offer_Amount)
        .Field("Offer_Text", &Not_Enough_Tickets_Popup::Offer_Text)
        .Method("Show_Offer",
                static_cast<void (Not_Enough_Popup::*)(int)>(&Not_Enough_Tickets_Popup::Show_Offer))
        .Method("Watch_Ad_Clicked", &Not_Enough_Tickets_Popup::Watch_Ad_Clicked)
        .Method("Give_Tickets", &Not_Enough_Tickets_Popup::Give_Tickets)
        .Method("Hide_Offer", &Not_Enough_Tickets_Popup::Hide_Offer);
    // Queries and steps a script may call as well.
    r.Method("Show_Offer", static_cast<void (Not_Enough_Popup::*)(int, std::function<void()>)>(
                               &Not_Enough_Tickets_Popup::Show_Offer));
    r.Method("Give_Offer", &Not_Enough_Tickets_Popup::Give_Offer);
}
STOMP_REGISTER_COMPONENT(Not_Enough_Tickets_Popup);

void Not_Enough_Tickets_Popup::Earn(int amount)
{
    // The false keeps the grant from counting as found in the level, so giving up the attempt does
    // not take it back.
    if (Game_Control* game = GDG::Game_Control.Get())
        game->Earn_Tickets(amount, false);
}

void Not_Enough_Tickets_Popup::Set_Offer_Text(int amount)
{
    if (Text* text = Offer_Text.Get())
        text->Set_Text(Offer_Text_For(amount));
}
