#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Delay_Show_Element;

// Closes a failed level: a revive for a video, or, after a moment, a retry.
class Level_Failed_Screen : public Component
{
public:
    std::function<void()> Next_Callback;
    std::function<void()> Revive_Callback;
    Ref<Delay_Show_Element> Retry_Button;

    static constexpr float Retry_Delay = 2.5f;

    static void Reflect(Reflector& r);

    void Show(std::function<void()> next_callback, std::function<void()> revive_callback);
    void Hide();
    void Next_Clicked();
    void Revive_Clicked();
};
