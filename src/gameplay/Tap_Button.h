#pragma once

#include <vector>

#include "platform/reflect/Scene_Callback.h"
#include "platform/scene/Component.h"
#include "platform/ui/Pointer_Down_Handler.h"

// A button that fires as the finger touches it, not when it lifts.
class Tap_Button : public Component, public Pointer_Down_Handler
{
public:
    std::vector<Scene_Callback> Button_Event;

    static void Reflect(Reflector& r);

    void On_Pointer_Down(const Pointer_Event& e) override;
};
