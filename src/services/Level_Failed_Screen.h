#pragma once

#include <functional>

#include "platform/scene/Component.h"

// Closes a failed level: a revive for a video, or a way on.
class Level_Failed_Screen : public Component
{
public:
    std::function<void()> Next_Callback;
    std::function<void()> Revive_Callback;

    static void Reflect(Reflector& r);

    void Show(std::function<void()> next_callback, std::function<void()> revive_callback);
    void Hide();
    void Next_Clicked();
    void Revive_Clicked();
};
