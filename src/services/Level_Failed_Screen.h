#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Delay_Show_Element;

// Closes a failed level: a revive for a video, or, after a moment, a retry.
class Level_Failed_Screen : public Component
{
public:
    std::function<void()> Next_Callback;
    std::function<void()> Revive_Callback;
    Ref<Delay_Show_Element> Retry_Button;
    Ref<::Button> Revive_Button;

    static constexpr float Retry_Delay = 2.5f;
    // The revive answers only this long after the screen is fully shown: the thumb that was
    // stepping when she fell taps on for a moment, and the button sits where it taps.
    float Revive_Delay = 0.6f;
    // The screen fades in once the failure has been seen: a fall takes longer to watch than
    // a slide or a stop.
    float Fall_Reveal_Delay = 1.0f;
    float Reveal_Delay = 0.4f;
    float Reveal_Duration = 0.25f;

    static void Reflect(Reflector& r);

    void Show(std::function<void()> next_callback, std::function<void()> revive_callback);
    void Hide();
    void Next_Clicked();
    void Revive_Clicked();

private:
    void Reveal();
};
