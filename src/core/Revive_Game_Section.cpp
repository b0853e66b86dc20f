/*
 * Puts a new player into the current level and resumes play, or returns to the failed section when
 * that is not possible. The level is not started again, so no new callbacks are registered here;
 * the completed and failed handlers forward to the game section, which owns the hand-over to the
 * next section.
 */
#include "core/Revive_Game_Section.h"

#include "core/GDG.h"
#include "core/Game_Section.h"
#include "core/Section_Control.h"
#include "core/UI_Control.h"
#include "gameplay/Camera_Control.h"
#include "gameplay/Game_Screen.h"
#include "gameplay/Input_Control.h"
#include "platform/reflect/Reflection.h"
#include "progression/Game_Control.h"

void Revive_Game_Section::Reflect(Reflector& r)
{
    Section::Reflect(r);
    r.Method("Revive", &Revive_Game_Section::Revive);
    r.Method("On_Level_Completed", &Revive_Game_Section::On_Level_Completed);
    r.Method("On_Level_Failed", &Revive_Game_Section::On_Level_Failed);
}
STOMP_REGISTER_COMPONENT(Revive_Game_Section);

void Revive_Game_Section::Start_Section()
{
    Announce("Revive_Game_Section");
    Revive();
}

void Revive_Game_Section::Revive()
{
    Game_Control* game = GDG::Game_Control.Get();
    // Revive_Player has to succeed before anything is shown or enabled, so a failed revive leaves
    // the game screen and input untouched.
    if (!game || !game->Revive_Player())
    {
        // Without a new player the level cannot go on: offer the failed screen again.
        if (GDG::Section_Control && GDG::Section_Control->Level_Failed_Section)
            GDG::Section_Control->Level_Failed_Section->Start_Section();
        return;
    }
    if (GDG::Camera_Control)
        GDG::Camera_Control->Set_Game_Camera();
    if (GDG::UI_Control && GDG::UI_Control->Game_Screen)
        GDG::UI_Control->Game_Screen->Show();
    if (GDG::Input_Control)
        GDG::Input_Control->Enable_Input();
    // Comes last, once camera, screen and input are ready, as in Game_Section::On_Level_Ready.
    game->Play_Level();
}

void Revive_Game_Section::End_Section()
{
    if (GDG::UI_Control && GDG::UI_Control->Game_Screen)
        GDG::UI_Control->Game_Screen->Hide();
}

void Revive_Game_Section::On_Level_Completed()
{
    if (!GDG::Section_Control)
        return;
    // Section_Control stores a plain Section, which has no such handler. The cast gives null for
    // an unset reference or another section type, and then nothing happens.
    if (auto* game = dynamic_cast<Game_Section*>(GDG::Section_Control->Game_Section.Get()))
        game->On_Level_Completed();
}

void Revive_Game_Section::On_Level_Failed()
{
    if (!GDG::Section_Control)
        return;
    if (auto* game = dynamic_cast<Game_Section*>(GDG::Section_Control->Game_Section.Get()))
        game->On_Level_Failed();
}
