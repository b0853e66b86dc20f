#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Shop_Item;

// What every button for one shop item shares: the item it shows, the callback its click calls,
// and the wait after a click on a video-locked item that keeps a second tap from starting a
// second video. Each screen's button adds its own views on top.
class Shop_Item_Button : public Component
{
public:
    Ref<::Shop_Item> Shop_Item;
    static constexpr float Click_Interval = 5.0f;
    float Click_Countdown = 0.0f;
    std::function<void(::Shop_Item*)> Click_Callback;

    void Update() override;

    void Init_Button(::Shop_Item* item, std::function<void(::Shop_Item*)> click_callback);
    virtual void Update_Button() = 0;

protected:
    // The item when a click may go through (the wait then starts); null when there is no item
    // or the wait still runs.
    ::Shop_Item* Take_Click();
};
