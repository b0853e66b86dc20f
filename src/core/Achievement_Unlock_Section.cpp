/*
 * Runs the unlock step between a finished level and the home section. Start_Section arms Active
 * and passes Unlock_Show_Complete on as the callback, or calls it directly.
 */
#include "core/Achievement_Unlock_Section.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Section_Control.h"
#include "platform/reflect/Reflection.h"
#include "progression/Game_Control.h"
#include "shop/Achievement_Control.h"

void Achievement_Unlock_Section::Reflect(Reflector& r)
{
    Section::Reflect(r);
    r.Method("Unlock_Show_Complete", &Achievement_Unlock_Section::Unlock_Show_Complete);
}
STOMP_REGISTER_COMPONENT(Achievement_Unlock_Section);

void Achievement_Unlock_Section::Start_Section()
{
    Announce("Achievement_Unlock_Section");
    Active = true;
    Game_Control* game = GDG::Game_Control.Get();
    const bool bonus_level = game && game->Is_Bonus_Level_Playing();
    // No unlock display is started in these cases, so nothing would call back; completing here
    // keeps the game moving.
    if (bonus_level || !GDG::Achievement_Control)
    {
        Unlock_Show_Complete();
        return;
    }
    GDG::Achievement_Control->Unlock_Achievements(
        GDG_Utils::While_Alive(this, &Achievement_Unlock_Section::Unlock_Show_Complete));
}

void Achievement_Unlock_Section::Unlock_Show_Complete()
{
    if (!Active)
        return;
    // Cleared before the calls below, so a call that re-enters this method from one of them
    // returns at once.
    Active = false;
    if (GDG::Game_Control)
        GDG::Game_Control->Finish_Current_Level();
    End_Section();
    if (GDG::Section_Control && GDG::Section_Control->Home_Section)
        GDG::Section_Control->Home_Section->Start_Section();
}
