#pragma once

#include <functional>

#include "platform/scene/Component.h"

// A screen with a play button; the flow hides it and goes straight on.
class Home_Screen : public Component
{
public:
    std::function<void()> Play_Callback;

    static void Reflect(Reflector& r);

    void Show(std::function<void()> play_callback);
    void Hide();
    void Play_Button_Clicked();
};
