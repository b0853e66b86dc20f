#pragma once

#include <functional>
#include <string>

#include "core/GDG_Utils.h"
#include "platform/scene/Component.h"

// The one place that asks the ad mediation service for ads: the banner, interstitials spaced by
// real time, and rewarded videos on behalf of the screens that offer them.
class Monetization_Control : public Component
{
public:
    // Real seconds that must pass after the last ad before an interstitial is asked for.
    float Ad_Watch_Interval = 30.0f;
    // Real time of the last interstitial displayed or rewarded video watched. Starting at 0, the
    // first interval after start-up has no interstitial.
    float Last_Ad_Watch_Time = 0.0f;
    // The success callback of the rewarded video asked for last.
    std::function<void()> RV_Success_Callback;

    static void Reflect(Reflector& r);

    void Awake() override;
    void Start() override;
    void On_Destroy() override;

    // The placement names the moment; the service is always asked with "default".
    void Show_Interstitial(const std::string& placement);
    // success_callback runs only when the video was watched to the end; a newer request
    // replaces an older callback that never ran.
    void Show_Rewarded_Video(std::function<void()> success_callback, const std::string& placement);
    // The same for a component that offered the video: its method runs after a watched video
    // only while the owner still lives (the screen may be gone by the time the ad ends).
    template <class Owner>
    void Show_Rewarded_Video(Owner* owner, void (Owner::*on_watched)(), const std::string& placement)
    {
        Show_Rewarded_Video(GDG_Utils::While_Alive(owner, on_watched), placement);
    }
    void RewardedCallback(bool status);
    void Show_Banner();

private:
    int Interstitial_Displayed_Listener = 0;

    void Interstitial_Displayed();
};
