#pragma once

#include <functional>

#include "platform/scene/Component.h"

// Closes a completed level; the section decides what Next does.
class Level_Completed_Screen : public Component
{
public:
    std::function<void()> Next_Callback;

    static void Reflect(Reflector& r);

    void Show(std::function<void()> next_callback);
    void Hide();
    void Next_Clicked();
};
