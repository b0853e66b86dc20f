/*
 * Acts as a pass-through that the loader and the failed screen both lead to: starting it announces
 * the section, hides the home screen and starts the game section within the same call.
 */
#include "core/Home_Section.h"

#include "core/GDG.h"
#include "core/Section_Control.h"
#include "core/UI_Control.h"
#include "platform/reflect/Reflection.h"
#include "progression/Home_Screen.h"

void Home_Section::Reflect(Reflector& r)
{
    Section::Reflect(r);
    r.Method("On_Play_Clicked", &Home_Section::On_Play_Clicked);
}
STOMP_REGISTER_COMPONENT(Home_Section);

void Home_Section::Start_Section()
{
    Announce("Home_Section");
    On_Play_Clicked();
}

void Home_Section::On_Play_Clicked()
{
    // Hides the home screen first, so it is gone before the game section begins.
    End_Section();
    if (GDG::Section_Control && GDG::Section_Control->Game_Section)
        GDG::Section_Control->Game_Section->Start_Section();
}

void Home_Section::End_Section()
{
    if (GDG::UI_Control && GDG::UI_Control->Home_Screen)
        GDG::UI_Control->Home_Screen->Hide();
}
