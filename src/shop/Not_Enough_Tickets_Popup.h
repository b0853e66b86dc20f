#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "shop/Not_Enough_Popup.h"

class Text;

// Offers tickets for a rewarded video when a payment falls short, then repeats the payment.
class Not_Enough_Tickets_Popup : public Not_Enough_Popup
{
public:
    Ref<Text> Offer_Text;

    Not_Enough_Tickets_Popup() : Not_Enough_Popup(1) {}

    static void Reflect(Reflector& r);

    void Give_Tickets() { Give_Offer(); }

    // "Get N Ticket": the word stays singular.
    static std::string Offer_Text_For(int amount) { return "Get " + std::to_string(amount) + " Ticket"; }

protected:
    void Earn(int amount) override;
    const char* Placement() const override { return "Not_Enough_Tickets"; }
    void Set_Offer_Text(int amount) override;
};
