/*
 * Carries an offer from the failed payment to its repeat. Show_Offer stores the amount and the
 * payment, Watch_Ad_Clicked hands Give_Offer to the rewarded video, and Give_Offer later reads
 * both stored values back.
 */
#include "shop/Not_Enough_Popup.h"

#include "core/GDG.h"
#include "core/Settings.h"
#include "platform/scene/Game_Object.h"
#include "services/Audio_Control.h"
#include "services/Monetization_Control.h"

void Not_Enough_Popup::Show_Offer(int amount, std::function<void()> callback)
{
    Ad_Watch_Callback = std::move(callback);
    Show_Offer(amount);
    // The call above has switched the object on, so the animation starts on an active popup.
    Settings::Play_Window_Open_Anim(Object());
}

void Not_Enough_Popup::Show_Offer(int amount)
{
    Offer_Amount = amount;
    Set_Offer_Text(amount);
    Object().Set_Active(true);
}

void Not_Enough_Popup::Watch_Ad_Clicked()
{
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
    if (Monetization_Control* ads = GDG::Monetization_Control.Get())
        ads->Show_Rewarded_Video(this, &Not_Enough_Popup::Give_Offer, Placement());
}

void Not_Enough_Popup::Give_Offer()
{
    // The grant comes first, so that the repeated payment finds the new balance.
    Earn(Offer_Amount);
    if (Audio_Control* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
    if (auto callback = Ad_Watch_Callback) // a copy: the repeat may open this popup again
        callback();
    Hide_Offer();
}

void Not_Enough_Popup::Hide_Offer()
{
    Object().Set_Active(false);
}
