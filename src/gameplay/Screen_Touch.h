/*
 * Declares a component that implements the three pointer interfaces, so that one object can take
 * the press, the drag and the release of a touch.
 */
#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Drag_Handler.h"
#include "platform/ui/Pointer_Down_Handler.h"
#include "platform/ui/Pointer_Up_Handler.h"

// The full-screen touch surface: hands its pointer events to Input_Control.
class Screen_Touch : public Component,
                     public Pointer_Down_Handler,
                     public Pointer_Up_Handler,
                     public Drag_Handler
{
public:
    // Empty, as the component has no fields to bind.
    static void Reflect(Reflector& r) {}

    void On_Pointer_Down(const Pointer_Event& e) override;
    void On_Pointer_Up(const Pointer_Event& e) override;
    void On_Drag(const Pointer_Event& e) override;
};
