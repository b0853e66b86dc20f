#include "gameplay/Tap_Button.h"

#include "platform/reflect/Reflection.h"

void Tap_Button::Reflect(Reflector& r)
{
    r.Field("Button_Event", &Tap_Button::Button_Event);
}
STOMP_REGISTER_COMPONENT(Tap_Button);

void Tap_Button::On_Pointer_Down(const Pointer_Event& e)
{
    // A copy: an action may rebind the button.
    const auto callbacks = Button_Event;
    for (const Scene_Callback& callback : callbacks)
        callback.Invoke();
}
