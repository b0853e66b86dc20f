#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"

// The one place that asks the ad mediation service for ads.
class Monetization_Control : public Component
{
public:
    std::function<void()> RV_Success_Callback;

    static void Reflect(Reflector& r);

    // The placement names the moment; the service is always asked with "default".
    void Show_Interstitial(const std::string& placement);
    // success_callback runs only when the video was watched to the end; a newer request
    // replaces an older callback that never ran.
    void Show_Rewarded_Video(std::function<void()> success_callback, const std::string& placement);
    void RewardedCallback(bool status);
};
