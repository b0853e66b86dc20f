/*
 * Keeps separate listener lists for displayed interstitials and for impressions, and forwards each
 * call to the matching one.
 */
#include "platform/external/Ad_Service.h"

#include <utility>

int Ad_Service::Add_Interstitial_Displayed_Listener(Impression_Listener listener)
{
    return Interstitial_Displayed_Listeners.Add(std::move(listener));
}

// Each list counts its own ids, so an id from the impression list could remove an unrelated
// listener here.
void Ad_Service::Remove_Interstitial_Displayed_Listener(int id)
{
    Interstitial_Displayed_Listeners.Remove(id);
}

int Ad_Service::Add_Impression_Listener(Impression_Listener listener)
{
    return Impression_Listeners.Add(std::move(listener));
}

void Ad_Service::Remove_Impression_Listener(int id)
{
    Impression_Listeners.Remove(id);
}

void Ad_Service::Call_Interstitial_Displayed_Listeners(const Ad_Impression& impression)
{
    Interstitial_Displayed_Listeners.Call(impression);
}

void Ad_Service::Call_Impression_Listeners(const Ad_Impression& impression)
{
    Impression_Listeners.Call(impression);
}
