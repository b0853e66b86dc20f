#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Text;

// Offers tickets for a rewarded video when a payment falls short, then repeats the payment.
class Not_Enough_Tickets_Popup : public Component
{
public:
    int Offer_Amount = 1;
    std::function<void()> Ad_Watch_Callback; // the payment to repeat; may be none
    Ref<Text> Offer_Text;

    static void Reflect(Reflector& r);

    void Show_Offer(int amount, std::function<void()> callback);
    void Show_Offer(int amount);
    void Watch_Ad_Clicked();
    void Give_Tickets();
    void Hide_Offer();

    // "Get N Ticket": the word stays singular.
    static std::string Offer_Text_For(int amount) { return "Get " + std::to_string(amount) + " Ticket"; }
};
