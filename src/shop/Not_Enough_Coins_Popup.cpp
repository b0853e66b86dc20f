#include "shop/Not_Enough_Coins_Popup.h"

#include "core/GDG.h"
#include "platform/reflect/Reflection.h"
#include "progression/Game_Control.h"

void Not_Enough_Coins_Popup::Reflect(Reflector& r)
{
    r.Field("Offer_Amount", &Not_Enough_Coins_Popup::Offer_Amount)
        .Method("Show_Offer",
                static_cast<void (Not_Enough_Popup::*)(int)>(&Not_Enough_Coins_Popup::Show_Offer))
        .Method("Watch_Ad_Clicked", &Not_Enough_Coins_Popup::Watch_Ad_Clicked)
        .Method("Give_Coins", &Not_Enough_Coins_Popup::Give_Coins)
        .Method("Hide_Offer", &Not_Enough_Coins_Popup::Hide_Offer);
    // Queries and steps a script may call as well.
    r.Method("Show_Offer", static_cast<void (Not_Enough_Popup::*)(int, std::function<void()>)>(
                               &Not_Enough_Coins_Popup::Show_Offer));
    r.Method("Give_Offer", &Not_Enough_Coins_Popup::Give_Offer);
}
STOMP_REGISTER_COMPONENT(Not_Enough_Coins_Popup);

void Not_Enough_Coins_Popup::Earn(int amount)
{
    // Not counted as the level's coins: giving up the attempt does not take the grant back.
    if (Game_Control* game = GDG::Game_Control.Get())
        game->Earn_Coins(amount, false);
}
