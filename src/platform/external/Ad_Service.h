#pragma once

#include "platform/external/Ad_Impression.h"
#include "platform/external/Listener_List.h"

#include <functional>
#include <string>

// The publisher's ad mediation service. Results arrive later on the main thread, never inside
// the call that asked. The notifications are kept here so every implementation raises them alike.
class Ad_Service
{
public:
    using Impression_Listener = std::function<void(const Ad_Impression&)>;

    virtual ~Ad_Service() = default;

    // `done(true)` only when the video was watched to the end; false when skipped or unavailable.
    virtual void Show_Rewarded_Video(const std::string& placement, std::function<void(bool)> done) = 0;
    virtual bool Is_Rewarded_Available() const = 0;
    // No completion: a displayed interstitial raises the interstitial-displayed notification.
    virtual void Show_Interstitial(const std::string& placement) = 0;
    virtual void Show_Banner(const std::string& placement) = 0;
    virtual void Hide_Banner() = 0;
    virtual bool Is_Banner_Shown() const = 0;

    int Add_Interstitial_Displayed_Listener(Impression_Listener listener);
    void Remove_Interstitial_Displayed_Listener(int id);
    // Every displayed ad of any format, with its revenue.
    int Add_Impression_Listener(Impression_Listener listener);
    void Remove_Impression_Listener(int id);

protected:
    void Call_Interstitial_Displayed_Listeners(const Ad_Impression& impression);
    void Call_Impression_Listeners(const Ad_Impression& impression);

private:
    Listener_List<Ad_Impression> Interstitial_Displayed_Listeners;
    Listener_List<Ad_Impression> Impression_Listeners;
};
