#pragma once

#include <functional>

#include "platform/scene/Component.h"

// Items unlocked by the level reached. Until the unlock lists land there is nothing to show,
// so the flow is called back at once.
class Achievement_Control : public Component
{
public:
    static void Reflect(Reflector& r) {}

    void Unlock_Achievements(std::function<void()> show_complete_callback)
    {
        if (show_complete_callback)
            show_complete_callback();
    }
};
