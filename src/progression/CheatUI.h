#pragma once

#include "platform/scene/Component.h"

// The development panel. Shipped builds keep it in the scene but it removes itself at once.
class CheatUI : public Component
{
public:
    static void Reflect(Reflector& r) {}

    void Awake() override;
};
