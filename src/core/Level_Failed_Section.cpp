/*
 * Shows the failed screen with two ways out. Giving up runs an interstitial, drops what the level
 * earned and returns through the home section; reviving asks for a rewarded video and reaches the
 * revive section only from RV_Watched. The Active flag covers the time between Start_Section and
 * End_Section, and whichever exit finishes first closes the other.
 */
#include "core/Level_Failed_Section.h"

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Section_Control.h"
#include "core/UI_Control.h"
#include "platform/reflect/Reflection.h"
#include "progression/Game_Control.h"
#include "services/Level_Failed_Screen.h"
#include "services/Monetization_Control.h"
#include "shop/Tutorial_Elements.h"

void Level_Failed_Section::Reflect(Reflector& r)
{
    Section::Reflect(r);
    r.Method("Next_Clicked", &Level_Failed_Section::Next_Clicked);
    r.Method("Revive_Clicked", &Level_Failed_Section::Revive_Clicked);
    r.Method("RV_Watched", &Level_Failed_Section::RV_Watched);
}
STOMP_REGISTER_COMPONENT(Level_Failed_Section);

void Level_Failed_Section::Start_Section()
{
    Announce("Level_Failed_Section");
    Active = true;
    // The first level's hint must not lie over the end screen of a level played in a few seconds.
    if (GDG::UI_Control && GDG::UI_Control->Tutorial_Elements)
        GDG::UI_Control->Tutorial_Elements->Hide_Tap_And_Hold();
    if (GDG::UI_Control && GDG::UI_Control->Level_Failed_Screen)
        GDG::UI_Control->Level_Failed_Screen->Show(
            GDG_Utils::While_Alive(this, &Level_Failed_Section::Next_Clicked),
            GDG_Utils::While_Alive(this, &Level_Failed_Section::Revive_Clicked));
}

void Level_Failed_Section::Next_Clicked()
{
    if (!Active)
        return;
    if (GDG::Monetization_Control)
        GDG::Monetization_Control->Show_Interstitial("Level_Fail");
    // The level's earnings are dropped before the home section starts, because that section leads
    // straight into the next level start.
    if (GDG::Game_Control)
        GDG::Game_Control->Lose_Current_Level_Coins_And_Tickets();
    End_Section();
    if (GDG::Section_Control && GDG::Section_Control->Home_Section)
        GDG::Section_Control->Home_Section->Start_Section();
}

void Level_Failed_Section::Revive_Clicked()
{
    if (!Active || !GDG::Monetization_Control)
        return;
    // The section is not ended here. Active stays true while the video runs, so a video that is
    // never completed leaves both choices open.
    GDG::Monetization_Control->Show_Rewarded_Video(this, &Level_Failed_Section::RV_Watched, "Revive");
}

void Level_Failed_Section::RV_Watched()
{
    // False when Next_Clicked has already ended the section during the video.
    if (!Active)
        return;
    End_Section();
    if (GDG::Section_Control && GDG::Section_Control->Revive_Game_Section)
        GDG::Section_Control->Revive_Game_Section->Start_Section();
}

void Level_Failed_Section::End_Section()
{
    Active = false;
    if (GDG::UI_Control && GDG::UI_Control->Level_Failed_Screen)
        GDG::UI_Control->Level_Failed_Screen->Hide();
}
