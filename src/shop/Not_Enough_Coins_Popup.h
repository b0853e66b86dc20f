#pragma once

#include <functional>

#include "platform/scene/Component.h"

// Offers coins for a rewarded video when a payment falls short, then repeats the payment.
// The amount is the full price, so the repeat always succeeds and the former balance stays.
class Not_Enough_Coins_Popup : public Component
{
public:
    int Offer_Amount = 500;
    std::function<void()> Ad_Watch_Callback; // the payment to repeat; may be none

    static void Reflect(Reflector& r);

    void Show_Offer(int amount, std::function<void()> callback);
    void Show_Offer(int amount);
    void Watch_Ad_Clicked();
    void Give_Coins();
    void Hide_Offer();
};
