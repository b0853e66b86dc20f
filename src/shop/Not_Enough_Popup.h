#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"

// What the coin and ticket offers share: when a payment falls short they offer the currency for
// a rewarded video, grant it, then repeat the payment. Each offer names its currency's grant,
// placement and text.
class Not_Enough_Popup : public Component
{
public:
    int Offer_Amount = 0;
    std::function<void()> Ad_Watch_Callback; // the payment to repeat; may be none

    void Show_Offer(int amount, std::function<void()> callback);
    void Show_Offer(int amount);
    void Watch_Ad_Clicked();
    void Hide_Offer();

protected:
    explicit Not_Enough_Popup(int default_amount) : Offer_Amount(default_amount) {}

    // After a watched video: grant, click, repeat the payment, then hide (a repeat that fails
    // again and reopens the offer is hidden at once).
    void Give_Offer();

    virtual void Earn(int amount) = 0;
    virtual const char* Placement() const = 0;
    virtual void Set_Offer_Text(int) {}
};
