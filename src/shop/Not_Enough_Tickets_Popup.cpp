#include "shop/Not_Enough_Tickets_Popup.h"

#include "core/GDG.h"
#include "core/Settings.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Text.h"
#include "progression/Game_Control.h"
#include "services/Audio_Control.h"
#include "services/Monetization_Control.h"

void Not_Enough_Tickets_Popup::Reflect(Reflector& r)
{
    r.Field("Offer_Amount", &Not_Enough_Tickets_Popup::Offer_Amount)
        .Field("Offer_Text", &Not_Enough_Tickets_Popup::Offer_Text)
        .Method("Show_Offer",
                static_cast<void (Not_Enough_Tickets_Popup::*)(int)>(&Not_Enough_Tickets_Popup::Show_Offer))
        .Method("Watch_Ad_Clicked", &Not_Enough_Tickets_Popup::Watch_Ad_Clicked)
        .Method("Give_Tickets", &Not_Enough_Tickets_Popup::Give_Tickets)
        .Method("Hide_Offer", &Not_Enough_Tickets_Popup::Hide_Offer);
}
STOMP_REGISTER_COMPONENT(Not_Enough_Tickets_Popup);

void Not_Enough_Tickets_Popup::Show_Offer(int amount, std::function<void()> callback)
{
    Offer_Amount = amount;
    Ad_Watch_Callback = std::move(callback);
    if (Text* text = Offer_Text.Get())
        text->Set_Text(Offer_Text_For(amount));
    Object().Set_Active(true);
    Settings::Play_Window_Open_Anim(Object());
}

void Not_Enough_Tickets_Popup::Show_Offer(int amount)
{
    Offer_Amount = amount;
    if (Text* text = Offer_Text.Get())
        text->Set_Text(Offer_Text_For(amount));
    Object().Set_Active(true);
}

void Not_Enough_Tickets_Popup::Watch_Ad_Clicked()
{
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
    if (Monetization_Control* ads = GDG::Monetization_Control.Get())
    {
        ads->Show_Rewarded_Video(this, &Not_Enough_Tickets_Popup::Give_Tickets, "Not_Enough_Tickets");
    }
}

void Not_Enough_Tickets_Popup::Give_Tickets()
{
    if (Game_Control* game = GDG::Game_Control.Get())
        game->Earn_Tickets(Offer_Amount, false);
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
    if (auto callback = Ad_Watch_Callback)
        callback();
    Hide_Offer();
}

void Not_Enough_Tickets_Popup::Hide_Offer()
{
    Object().Set_Active(false);
}
