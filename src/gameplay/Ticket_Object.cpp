/*
 * Pays one ticket the first time Crush runs and then plays the prop's reaction: objects swapped,
 * effects, sound, ticket info and, if asked for, a camera change and an analytics event. Awake has
 * to run before Crush, because it collects the effects that Crush plays.
 */
#include "gameplay/Ticket_Object.h"

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Level_Object_Effects.h"
#include "platform/scene/Game_Object.h"
#include "progression/Game_Control.h"
#include "shop/Tutorial_Elements.h"

STOMP_REGISTER_COMPONENT(Ticket_Object);

void Ticket_Object::Reflect(Reflector& r)
{
    r.Field("Show_Objects", &Ticket_Object::Show_Objects)
        .Field("Hide_Objects", &Ticket_Object::Hide_Objects)
        .Field("Sound_FX", &Ticket_Object::Sound_FX)
        .Field("Change_Camera", &Ticket_Object::Change_Camera)
        .Field("Level_Camera", &Ticket_Object::Level_Camera)
        .Field("Send_Analytics_Event", &Ticket_Object::Send_Analytics_Event)
        .Field("Event_Name", &Ticket_Object::Event_Name)
        .Field("Crushed", &Ticket_Object::Crushed)
        .Method("Crush", &Ticket_Object::Crush);
}

void Ticket_Object::Awake()
{
    // Particles and Animators are filled from the object here and are not among the reflected
    // fields.
    Particles = Level_Object_Effects::Find_Particles(Object());
    Animators = Level_Object_Effects::Find_Animators(Object());
    Level_Object_Effects::Put_On_Crush_Layer(Object());
}

void Ticket_Object::Crush()
{
    if (Crushed)
        return;
    // Set before the steps below, so a call that comes back into Crush from one of them cannot pay
    // again.
    Crushed = true;
    if (GDG::Game_Control)
        GDG::Game_Control->Earn_Tickets(1, true);
    Level_Object_Effects::Set_All_Active(Show_Objects, true);
    Level_Object_Effects::Set_All_Active(Hide_Objects, false);
    Level_Object_Effects::Play(Particles, Animators);
    Level_Object_Effects::Play_Sound(Sound_FX);
    if (GDG::UI_Control && GDG::UI_Control->Tutorial_Elements)
        GDG::UI_Control->Tutorial_Elements->Show_Ticket_Info();
    if (Change_Camera)
        Level_Object_Effects::Change_Camera(static_cast<int>(Level_Camera));
    if (Send_Analytics_Event)
        Level_Object_Effects::Send_Crush_Event(Event_Name);
}
