/*
 * Hides one object and brings it back later. Awake and Show_Element both resolve the same target
 * and switch it off; Show_Element then queues a reveal that carries its own ticket number, and the
 * reveal acts only if no later call has taken a higher one.
 */
#include "services/Delay_Show_Element.h"

#include "core/GDG.h"
#include "core/Main_Game_Control.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

void Delay_Show_Element::Reflect(Reflector& r)
{
    r.Field("Element", &Delay_Show_Element::Element);
    r.Field("Trigger_On_Awake", &Delay_Show_Element::Trigger_On_Awake);
    r.Method("Show_Element", &Delay_Show_Element::Show_Element);
}
STOMP_REGISTER_COMPONENT(Delay_Show_Element);

Game_Object* Delay_Show_Element::Target()
{
    // The fallback is stored in Element, so later calls and the reflected field see the same
    // object.
    if (!Element.Is_Set())
        Element = &Object();
    return Element.Get();
}

void Delay_Show_Element::Awake()
{
    if (Game_Object* element = Target())
        element->Set_Active(false);
    if (Trigger_On_Awake)
        Show_Element(Default_Delay);
}

void Delay_Show_Element::Show_Element(float delay)
{
    Game_Object* element = Target();
    if (!element)
        return;
    element->Set_Active(false);
    // For example, a 2.5 s call at time 0 takes ticket 1 and another at 1 s takes 2; at 2.5 s the
    // first finds 2 and does nothing, and at 3.5 s the second reveals.
    const int show = ++Pending_Show;
    Ref<Delay_Show_Element> self(this);
    Ref<Game_Object> target(element);
    auto reveal = [self, target, show]
    {
        // A screen opened again meanwhile has scheduled its own showing.
        if (Delay_Show_Element* d = self.Get(); d && d->Pending_Show != show)
            return;
        if (Game_Object* t = target.Get())
            t->Set_Active(true);
    };
    // Without the main control there is nothing to wait on, so the element reappears at once
    // rather than staying hidden.
    if (GDG::MGC)
        GDG::MGC->Call_Delay(reveal, delay);
    else
        reveal();
}
