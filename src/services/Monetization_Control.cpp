#include "services/Monetization_Control.h"

#include "core/GDG.h"
#include "platform/external/Services.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Time.h"
#include "platform/util/Log.h"
#include "progression/Game_Control.h"
#include "progression/Remote_Config_Control.h"

void Monetization_Control::Reflect(Reflector& r)
{
    r.Field("Ad_Watch_Interval", &Monetization_Control::Ad_Watch_Interval);
    r.Field("Last_Ad_Watch_Time", &Monetization_Control::Last_Ad_Watch_Time);
    r.Method("Show_Interstitial", &Monetization_Control::Show_Interstitial);
    r.Method("RewardedCallback", &Monetization_Control::RewardedCallback);
    r.Method("Show_Banner", &Monetization_Control::Show_Banner);
    // Queries and steps a script may call as well.
    r.Method("Show_Rewarded_Video",
             static_cast<void (Monetization_Control::*)(std::function<void()>, const std::string&)>(
                 &Monetization_Control::Show_Rewarded_Video));
}
STOMP_REGISTER_COMPONENT(Monetization_Control);

void Monetization_Control::Awake()
{
    Ref<Monetization_Control> self(this);
    Interstitial_Displayed_Listener = Services::Ads().Add_Interstitial_Displayed_Listener(
        [self](const Ad_Impression&)
        {
            if (auto* control = self.Get())
                control->Interstitial_Displayed();
        });
}

void Monetization_Control::Start()
{
    // The ad state is established once the scene is up; the banner then stays for the run.
    Show_Banner();
    Log::Info("Banner shown!");
}

void Monetization_Control::On_Destroy()
{
    Services::Ads().Remove_Interstitial_Displayed_Listener(Interstitial_Displayed_Listener);
    Interstitial_Displayed_Listener = 0;
}

void Monetization_Control::Show_Interstitial(const std::string& placement)
{
    const Remote_Config_Control* remote = GDG::Remote_Config_Control.Get();
    // A player still learning the game sees none; the cohort switch keeps the old pacing.
    if (remote && remote->Get_Config_Value(Remote_Config_Control::interstitial_after_ftue) == 1)
        if (const Game_Control* game = GDG::Game_Control.Get(); game && game->Is_Tutorial_Level_Playing())
            return;
    const int remote_interval =
        remote ? remote->Get_Config_Value(Remote_Config_Control::interstitial_interval) : 0;
    const float interval = remote_interval > 0 ? float(remote_interval) : Ad_Watch_Interval;
    const float now = float(Time::Unscaled_Time());
    if (now - Last_Ad_Watch_Time < interval)
        return;
    Services::Ads().Show_Interstitial("default");
    Log::Info("Interstitial triggered!");
}

void Monetization_Control::Interstitial_Displayed()
{
    // Counted from an ad actually shown: a request the service did not fill restarts nothing.
    Last_Ad_Watch_Time = float(Time::Unscaled_Time());
}

void Monetization_Control::Show_Rewarded_Video(std::function<void()> success_callback,
                                               const std::string& placement)
{
    RV_Success_Callback = std::move(success_callback);
    Services::Ads().Show_Rewarded_Video(
        placement, GDG_Utils::While_Alive(this, &Monetization_Control::RewardedCallback));
    Log::Info("RV triggered!");
}

void Monetization_Control::RewardedCallback(bool status)
{
    if (!status)
        return;
    Last_Ad_Watch_Time = float(Time::Unscaled_Time());
    // A copy: the callback may ask for the next video, which replaces the stored one.
    if (auto callback = RV_Success_Callback)
        callback();
    Log::Info("RV watched!");
}

void Monetization_Control::Show_Banner()
{
    Services::Ads().Show_Banner("default");
}
