#pragma once

#include <functional>

#include "platform/scene/Component.h"

// Offers the missing coins for a rewarded video, then lets the caller try the payment again.
class Not_Enough_Coins_Popup : public Component
{
public:
    int Offered_Amount = 0;
    std::function<void()> Callback_After_Ad_Watch;

    static void Reflect(Reflector& r);

    void Show_Offer(int amount, std::function<void()> callback_after_ad_watch);
};
