#pragma once

#include "shop/Not_Enough_Popup.h"

// Offers coins for a rewarded video when a payment falls short, then repeats the payment.
// The amount is the full price, so the repeat always succeeds and the former balance stays.
class Not_Enough_Coins_Popup : public Not_Enough_Popup
{
public:
    Not_Enough_Coins_Popup() : Not_Enough_Popup(500) {}

    static void Reflect(Reflector& r);

    void Give_Coins() { Give_Offer(); }

protected:
    void Earn(int amount) override;
    const char* Placement() const override { return "Not_Enough_Coins"; }
};
