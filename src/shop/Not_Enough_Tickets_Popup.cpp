#include "shop/Not_Enough_Tickets_Popup.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

void Not_Enough_Tickets_Popup::Reflect(Reflector& r)
{
    r.Field("Offered_Amount", &Not_Enough_Tickets_Popup::Offered_Amount);
}
STOMP_REGISTER_COMPONENT(Not_Enough_Tickets_Popup);

void Not_Enough_Tickets_Popup::Show_Offer(int amount, std::function<void()> callback_after_ad_watch)
{
    Offered_Amount = amount;
    Callback_After_Ad_Watch = std::move(callback_after_ad_watch);
    Object().Set_Active(true);
}
