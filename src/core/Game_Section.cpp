/*
 * Runs one level from its start to the hand-over. Start_Section only launches a routine: input
 * goes off, the loading fade passes, and Game_Control then starts the level with three callbacks
 * into this section. On_Level_Ready opens play, while completion or failure hides the game screen
 * and starts the matching section from Section_Control. The bonus and development entries first
 * change what Game_Control will load, then go through the same Start_Section path.
 */
#include "core/Game_Section.h"

#include <algorithm>

#include "core/GDG.h"
#include "core/GDG_Utils.h"
#include "core/Section_Control.h"
#include "core/UI_Control.h"
#include "gameplay/Camera_Control.h"
#include "gameplay/Game_Screen.h"
#include "gameplay/Input_Control.h"
#include "gameplay/Left_Destinations_Bubble.h"
#include "missions/Daily_Mission_Control.h"
#include "platform/reflect/Reflection.h"
#include "progression/Game_Control.h"
#include "progression/Loading_Screen.h"
#include "services/Monetization_Control.h"
#include "services/Rate_Review_Popup.h"
#include "shop/Spooky_Button.h"
#include "shop/Spooky_Popup.h"
#include "shop/Tutorial_Elements.h"

void Game_Section::Reflect(Reflector& r)
{
    Section::Reflect(r);
    r.Method("On_Level_Ready", &Game_Section::On_Level_Ready);
    r.Method("On_Level_Completed", &Game_Section::On_Level_Completed);
    r.Method("On_Level_Failed", &Game_Section::On_Level_Failed);
    r.Method("Start_Bonus_Level_List", &Game_Section::Start_Bonus_Level_List);
    r.Method("Load_Next_Level", &Game_Section::Load_Next_Level);
    r.Method("Load_Level", &Game_Section::Load_Level);
    r.Method("Load_Prev_Level", &Game_Section::Load_Prev_Level);
}
STOMP_REGISTER_COMPONENT(Game_Section);

void Game_Section::Start_Section()
{
    Announce("Game_Section");
    Start_Routine(Level_Start_Sequence());
}

Routine Game_Section::Level_Start_Sequence()
{
    // Input goes off before the wait and comes back in On_Level_Ready, so it stays off through
    // both the fade and the load.
    if (GDG::Input_Control)
        GDG::Input_Control->Disable_Input();
    // Waits as long as the loading screen's fade, or 0.25 seconds when there is no loading screen
    // to ask.
    const float wait = GDG::UI_Control && GDG::UI_Control->Loading_Screen
                           ? GDG::UI_Control->Loading_Screen->Fade_Duration
                           : 0.25f;
    co_await Wait_Seconds{wait};
    // Checked after the wait rather than before it, since the scene can change while the routine
    // is suspended.
    if (!GDG::Game_Control)
        co_return;
    GDG::Game_Control->Start_Level(GDG_Utils::While_Alive(this, &Game_Section::On_Level_Ready),
                                   GDG_Utils::While_Alive(this, &Game_Section::On_Level_Completed),
                                   GDG_Utils::While_Alive(this, &Game_Section::On_Level_Failed));
}

void Game_Section::On_Level_Ready()
{
    // Both pointers may be null. Each step below checks the piece it needs, so a scene without one
    // of the popups still gets through the rest.
    UI_Control* ui = GDG::UI_Control.Get();
    Game_Screen* screen = ui ? ui->Game_Screen.Get() : nullptr;
    if (GDG::Camera_Control)
        GDG::Camera_Control->Set_Game_Camera();
    if (screen)
        screen->Show();
    // Input is enabled before Play_Level, the same order as in Revive_Game_Section::Revive.
    if (GDG::Input_Control)
        GDG::Input_Control->Enable_Input();
    if (GDG::Game_Control)
        GDG::Game_Control->Play_Level();
    if (ui && ui->Rate_Review_Popup)
        ui->Rate_Review_Popup->Level_Started();
    if (ui && ui->Tutorial_Elements)
        ui->Tutorial_Elements->Show_Tap_And_Hold();
    if (ui && ui->Spooky_Popup)
        ui->Spooky_Popup->Show_Spooky_Popup();
    if (screen && screen->Spooky_Button)
        screen->Spooky_Button->Show_Spooky_Button();
    if (screen && screen->Left_Destinations_Bubble)
        screen->Left_Destinations_Bubble->Show_Bubble();
}

void Game_Section::On_Level_Completed()
{
    if (GDG::Input_Control)
        GDG::Input_Control->Disable_Input();
    // Hides the game screen before the next section shows its own.
    End_Section();
    if (GDG::Section_Control && GDG::Section_Control->Level_Complete_Section)
        GDG::Section_Control->Level_Complete_Section->Start_Section();
}

void Game_Section::On_Level_Failed()
{
    // Input stays on: the player no longer gets it once play has stopped.
    End_Section();
    if (GDG::Section_Control && GDG::Section_Control->Level_Failed_Section)
        GDG::Section_Control->Level_Failed_Section->Start_Section();
}

void Game_Section::End_Section()
{
    if (GDG::UI_Control && GDG::UI_Control->Game_Screen)
        GDG::UI_Control->Game_Screen->Hide();
}

void Game_Section::Start_Bonus_Level_List(std::string list_name)
{
    if (GDG::Game_Control)
        GDG::Game_Control->Get_Ready_For_Bonus_Level_List(list_name);
    if (GDG::Monetization_Control)
        GDG::Monetization_Control->Show_Interstitial("Bonus_Level_Start");
    // The list has to be chosen before this call: the sequence started here ends in Start_Level,
    // which receives only callbacks and so takes its level from Game_Control's own state.
    Start_Section();
    if (GDG::Daily_Mission_Control)
        GDG::Daily_Mission_Control->Travelled(list_name);
}

void Game_Section::Load_Next_Level()
{
    End_Section();
    if (GDG::Game_Control)
        GDG::Game_Control->Current_Level_Index += 1;
    Start_Section();
}

void Game_Section::Load_Level(int IndexLevel)
{
    End_Section();
    if (GDG::Game_Control)
        GDG::Game_Control->Current_Level_Index = IndexLevel;
    Start_Section();
}

void Game_Section::Load_Prev_Level()
{
    End_Section();
    // Clamped at 0: from index 3 this gives 2, while from 0 it stays at 0 and that level starts
    // again.
    if (GDG::Game_Control)
        GDG::Game_Control->Current_Level_Index = std::max(0, GDG::Game_Control->Current_Level_Index - 1);
    Start_Section();
}
