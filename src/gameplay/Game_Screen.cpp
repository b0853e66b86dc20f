/*
 * Shows and hides the level overlay, writes the balances into it and passes the start tap on.
 * Whoever shows the start button hands over a callback; the tap runs it, clears the listed
 * elements and the button, then starts a routine that plays an audio ad after a pause. The game's
 * shared controls are reached through GDG and checked before use, so the screen also works while
 * some of them are absent.
 */
#include "gameplay/Game_Screen.h"
#include "gameplay/Coin_Popups.h"

#include <string>

#include "core/GDG.h"
#include "core/Main_Game_Control.h"
#include "core/UI_Control.h"
#include "gameplay/Action_Words.h"
#include "gameplay/Left_Destinations_Bubble.h"
#include "gameplay/Progress_Bar.h"
#include "platform/external/Audio_Ad_Service.h"
#include "platform/external/Services.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Horizontal_Layout_Group.h"
#include "platform/ui/Text.h"
#include "platform/util/Log.h"
#include "progression/Game_Control.h"
#include "progression/Remote_Config_Control.h"
#include "shop/Spooky_Button.h"

void Game_Screen::Reflect(Reflector& r)
{
    r.Field("Coins_Indicator", &Game_Screen::Coins_Indicator);
    r.Field("Tickets_Indicator", &Game_Screen::Tickets_Indicator);
    r.Field("Coins_Indicator_Group", &Game_Screen::Coins_Indicator_Group);
    r.Field("Tickets_Indicator_Group", &Game_Screen::Tickets_Indicator_Group);
    r.Field("Tap_To_Start_Button", &Game_Screen::Tap_To_Start_Button);
    r.Field("Action_Words", &Game_Screen::Action_Words);
    r.Field("Fever_Progress_Bar", &Game_Screen::Fever_Progress_Bar);
    r.Field("Fever_Mode_Indicator", &Game_Screen::Fever_Mode_Indicator);
    r.Field("Shop_Button", &Game_Screen::Shop_Button);
    r.Field("Spooky_Button", &Game_Screen::Spooky_Button);
    r.Field("Left_Destinations_Bubble", &Game_Screen::Left_Destinations_Bubble);
    r.Field("Coin_Popups", &Game_Screen::Coin_Popups);
    r.Field("UI_elements_to_hide", &Game_Screen::UI_elements_to_hide);
    r.Method("Show", &Game_Screen::Show);
    r.Method("Hide", &Game_Screen::Hide);
    r.Method("Update_Screen", &Game_Screen::Update_Screen);
    r.Method("Hide_Start_Button", &Game_Screen::Hide_Start_Button);
    r.Method("Start_Button_Clicked", &Game_Screen::Start_Button_Clicked);
    r.Method("PopUp_GotIt_Button", &Game_Screen::PopUp_GotIt_Button);
    // Queries and steps a script may call as well.
    r.Method("Show_Start_Button", &Game_Screen::Show_Start_Button);
    r.Method("Start_Audio_Ad_Routine", &Game_Screen::Start_Audio_Ad_Routine);
}
STOMP_REGISTER_COMPONENT(Game_Screen);

namespace
{
// Empty references in the list are skipped.
void Set_All_Active(const std::vector<Ref<Game_Object>>& objects, bool active)
{
    for (auto& o : objects)
        if (o)
            o->Set_Active(active);
}
} // namespace

void Game_Screen::Show()
{
    Object().Set_Active(true);
    // Brings back what Start_Button_Clicked hid when the previous level began.
    Set_All_Active(UI_elements_to_hide, true);
    // With no remote config the value counts as 0, which keeps the tutorial off.
    const int new_ftue = GDG::Remote_Config_Control
                             ? GDG::Remote_Config_Control->Get_Config_Value(Remote_Config_Control::new_ftue)
                             : 0;
    // Both values must match exactly, and nothing here remembers that the tutorial was shown: each
    // Show at level index 4 asks for it again.
    if (new_ftue == 1 && GDG::Game_Control && GDG::Game_Control->Current_Level_Index == 4 && GDG::UI_Control)
        GDG::UI_Control->ShowShopTutorial();
}

void Game_Screen::Hide()
{
    Object().Set_Active(false);
}

void Game_Screen::Update_Screen()
{
    // Goes up once per call, ahead of the checks below.
    ++Update_Count;
    if (const Game_Control* game = GDG::Game_Control.Get())
    {
        if (Coins_Indicator)
            Coins_Indicator->Set_Text(std::to_string(game->Coins));
        if (Tickets_Indicator)
            Tickets_Indicator->Set_Text(std::to_string(game->Tickets));
    }
    if (!GDG::MGC)
        return;
    // The groups measure their texts when enabled; a frame later the new widths are known.
    GDG::MGC->Call_Next_Frame(
        [coins = Coins_Indicator_Group, tickets = Tickets_Indicator_Group]
        {
            // The callback holds its own copies of the two references instead of the screen, and
            // looks the groups up only when it runs, so an empty one is passed over.
            for (Horizontal_Layout_Group* group : {coins.Get(), tickets.Get()})
                if (group)
                {
                    // Off first, because the measuring happens on being enabled and the group may
                    // already be on.
                    group->Set_Enabled(false);
                    group->Set_Enabled(true);
                }
        });
}

void Game_Screen::Show_Start_Button(std::function<void()> tap_to_start_clicked)
{
    // Replaces any earlier callback, and is stored before the button appears so that a tap finds
    // it.
    Tap_To_Start_Clicked_Callback = std::move(tap_to_start_clicked);
    if (Tap_To_Start_Button)
        Tap_To_Start_Button->Set_Active(true);
}

void Game_Screen::Hide_Start_Button()
{
    // Only the button goes; the stored callback stays until the next Show_Start_Button replaces
    // it.
    if (Tap_To_Start_Button)
        Tap_To_Start_Button->Set_Active(false);
}

void Game_Screen::Start_Button_Clicked()
{
    // Runs before anything is hidden. An element of the list that the callback switches on is
    // therefore still hidden by the next step.
    if (Tap_To_Start_Clicked_Callback)
        Tap_To_Start_Clicked_Callback();
    Set_All_Active(UI_elements_to_hide, false);
    Hide_Start_Button();
    Start_Routine(Start_Audio_Ad_Routine());
}

Routine Game_Screen::Start_Audio_Ad_Routine()
{
    Log::Info("audioAds launched !!!");
    // The routine gives control back here, so the tap is handled at once and the ad is asked for a
    // second later.
    co_await Wait_Seconds{1.0f};
    Services::Audio_Ads().Play_Skippable_Ad(true, 3.0f, {});
}

void Game_Screen::PopUp_GotIt_Button(Game_Object* popUpObject)
{
    // The caller names the object to close, so one handler can serve several popups.
    if (popUpObject)
        popUpObject->Set_Active(false);
}
