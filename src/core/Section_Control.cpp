/*
 * Holds the scene's sections behind their common base, so that each can start the next through the
 * GDG registry without knowing its concrete type. Only the loader is started from here; the later
 * steps are chosen by the sections themselves.
 */
#include "core/Section_Control.h"

#include "core/Section.h"
#include "platform/reflect/Reflection.h"
#include "platform/util/Log.h"

void Section_Control::Reflect(Reflector& r)
{
    r.Field("Loader_Section", &Section_Control::Loader_Section);
    r.Field("Home_Section", &Section_Control::Home_Section);
    r.Field("Game_Section", &Section_Control::Game_Section);
    r.Field("Revive_Game_Section", &Section_Control::Revive_Game_Section);
    r.Field("Level_Complete_Section", &Section_Control::Level_Complete_Section);
    r.Field("Level_Failed_Section", &Section_Control::Level_Failed_Section);
    r.Field("Achievement_Unlock_Section", &Section_Control::Achievement_Unlock_Section);
    r.Method("Start_Entry_Section", &Section_Control::Start_Entry_Section);
}
STOMP_REGISTER_COMPONENT(Section_Control);

void Section_Control::Start_Entry_Section()
{
    // Without a loader nothing else starts the flow, so this is logged as an error.
    if (auto* loader = Loader_Section.Get())
        loader->Start_Section();
    else
        Log::Error("Section_Control: no Loader_Section, the game cannot start");
}
