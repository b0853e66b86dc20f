#include "services/Monetization_Control.h"

#include "platform/reflect/Reflection.h"
#include "platform/services/Services.h"
#include "platform/util/Log.h"

void Monetization_Control::Reflect(Reflector& r)
{
    r.Method("Show_Interstitial", &Monetization_Control::Show_Interstitial);
    r.Method("RewardedCallback", &Monetization_Control::RewardedCallback);
}
STOMP_REGISTER_COMPONENT(Monetization_Control);

void Monetization_Control::Show_Interstitial(const std::string& placement)
{
    Services::Ads().Show_Interstitial("default");
    Log::Info("Interstitial triggered!");
}

void Monetization_Control::Show_Rewarded_Video(std::function<void()> success_callback, const std::string& placement)
{
    RV_Success_Callback = std::move(success_callback);
    Ref<Monetization_Control> self(this);
    Services::Ads().Show_Rewarded_Video(placement, [self](bool watched) {
        if (auto* control = self.Get())
            control->RewardedCallback(watched);
    });
    Log::Info("RV triggered!");
}

void Monetization_Control::RewardedCallback(bool status)
{
    if (!status)
        return;
    // A copy: the callback may ask for the next video, which replaces the stored one.
    if (auto callback = RV_Success_Callback)
        callback();
    Log::Info("RV watched!");
}
