/*
 * Brings the game up in timed stages: the loading screen is shown, Start_Up runs two seconds later
 * to load the saved state, and a short routine then hides the loading screen and starts the home
 * section.
 */
#include "core/Loader_Section.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Main_Game_Control.h"
#include "core/Section_Control.h"
#include "core/UI_Control.h"
#include "missions/Daily_Mission_Control.h"
#include "platform/reflect/Reflection.h"
#include "progression/Game_Control.h"
#include "progression/Loading_Screen.h"

void Loader_Section::Reflect(Reflector& r)
{
    Section::Reflect(r);
}
STOMP_REGISTER_COMPONENT(Loader_Section);

void Loader_Section::Start_Section()
{
    Announce("Loader_Section");
    if (GDG::UI_Control && GDG::UI_Control->Loading_Screen)
        GDG::UI_Control->Loading_Screen->Show(0.0f);
    // GDG::MGC is used without a check: Main_Game_Control fills it in Awake and starts the entry
    // section only in Start.
    GDG::MGC->Call_Delay(GDG_Utils::While_Alive(this, &Loader_Section::Start_Up), 2.0f);
}

void Loader_Section::Start_Up()
{
    // Missions are prepared before their record is applied and started after it.
    if (GDG::Daily_Mission_Control)
        GDG::Daily_Mission_Control->Pre_Init();
    if (GDG::Game_Control)
        GDG::Game_Control->Load_Game_State();
    if (GDG::Daily_Mission_Control)
        GDG::Daily_Mission_Control->Init();
    End_Section();
}

void Loader_Section::End_Section()
{
    // Returns at once; the loading screen is hidden and the home section started by the routine,
    // 0.1 seconds later.
    Start_Routine(Leave_Loader());
}

Routine Loader_Section::Leave_Loader()
{
    co_await Wait_Seconds{0.1f};
    if (GDG::UI_Control && GDG::UI_Control->Loading_Screen)
        GDG::UI_Control->Loading_Screen->Hide();
    if (GDG::Section_Control && GDG::Section_Control->Home_Section)
        GDG::Section_Control->Home_Section->Start_Section();
}
