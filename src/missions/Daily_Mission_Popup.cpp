/*
 * Shows the missions by discarding the old panels and building new ones from the mission controls,
 * so a panel never has to be updated in place here. Show rebuilds the content, switches the object
 * on and starts the timer routine; Hide switches it off and saves the game. Update_Content runs
 * Remove_Panels and then Build_Content, which makes each panel through Add_Panel. The tutorial
 * step works on the panel list left by the last build, so it has to come after one.
 */
#include "missions/Daily_Mission_Popup.h"

#include <cstdio>

#include "core/GDG.h"
#include "core/Settings.h"
#include "core/UI_Control.h"
#include "missions/Big_Reward_Control.h"
#include "missions/Daily_Mission.h"
#include "missions/Daily_Mission_Claim_Button.h"
#include "missions/Daily_Mission_Control.h"
#include "missions/Daily_Mission_Panel.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/Game_Control.h"
#include "progression/Remote_Config_Control.h"
#include "services/Audio_Control.h"

void Daily_Mission_Popup::Reflect(Reflector& r)
{
    r.Field("Daily_Mission_Panel_Prefab", &Daily_Mission_Popup::Daily_Mission_Panel_Prefab);
    r.Field("Daily_Mission_Content", &Daily_Mission_Popup::Daily_Mission_Content);
    r.Field("Big_Reward_Panel_Prefab", &Daily_Mission_Popup::Big_Reward_Panel_Prefab);
    r.Field("Big_Reward_Content", &Daily_Mission_Popup::Big_Reward_Content);
    r.Field("Timer_Text", &Daily_Mission_Popup::Timer_Text);
    r.Field("Daily_Mission_Panel_List", &Daily_Mission_Popup::Daily_Mission_Panel_List);
    r.Method("Show", &Daily_Mission_Popup::Show);
    r.Method("Hide", &Daily_Mission_Popup::Hide);
    r.Method("Update_Content", &Daily_Mission_Popup::Update_Content);
    r.Method("HandleShowingDailyMissionTutorial", &Daily_Mission_Popup::HandleShowingDailyMissionTutorial);
    // Queries and steps a script may call as well.
    r.Method("Build_Content", &Daily_Mission_Popup::Build_Content);
}
STOMP_REGISTER_COMPONENT(Daily_Mission_Popup);

void Daily_Mission_Popup::Show(bool animate)
{
    UI_Control::Hide_Play_Hints();
    Update_Content();
    Object().Set_Active(true);
    if (animate)
    {
        const Settings* settings = GDG::Settings.Get();
        const Vec3 start = settings ? settings->Window_Open_Anim_Start_Scale : Vec3(0.6f, 0.6f, 0.6f);
        const float duration = settings ? settings->Window_Open_Anim_Duration : 0.35f;
        // A tween left from an earlier Show would keep writing the scale against the new one, so
        // it is killed before the start scale is set. Without animate the scale is not touched at
        // all.
        Tweens().Kill_Target(&Object());
        Get_Transform().Set_Local_Scale(start);
        Tweens().Scale_To(&Object(), Vec3::One(), duration).Set_Ease(Ease::Out_Cubic);
    }
    if (auto* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
    // One timer, however often the popup is shown again while open.
    Stop_Routine(Timer);
    Timer = Start_Routine(Timer_Routine());
}

void Daily_Mission_Popup::Hide()
{
    Object().Set_Active(false);
    if (auto* game = GDG::Game_Control.Get())
        game->Save_Game_Data();
    if (auto* audio = GDG::Audio_Control.Get())
        audio->Play_Menu_Click();
}

void Daily_Mission_Popup::Update_Content()
{
    Remove_Panels(Daily_Mission_Content.Get());
    Remove_Panels(Big_Reward_Content.Get());
    Build_Content();
}

void Daily_Mission_Popup::Remove_Panels(Game_Object* content)
{
    if (!content)
        return;
    // Counting down keeps the remaining indices right even if a child leaves the list during the
    // loop.
    for (size_t i = content->Child_Count(); i-- > 0;)
    {
        Game_Object* panel = content->Child(i);
        // A panel destroyed a moment ago can still be listed as a child, for instance when the
        // content is rebuilt twice in quick succession; it needs no second Destroy.
        if (panel->Is_Destroy_Pending())
            continue;
        // Switched off first: the list's layout must not count it until it is gone.
        panel->Set_Active(false);
        Destroy(panel);
    }
}

// Expects both content objects to have been emptied by Remove_Panels. Called alone, it adds a
// second set of panels beside the old one, while the list holds just the new daily ones.
void Daily_Mission_Popup::Build_Content()
{
    Daily_Mission_Panel_List.clear();
    const Daily_Mission_Control* control = GDG::Daily_Mission_Control.Get();
    if (!control)
        return;
    for (const auto& mission : control->Get_Active_Mission_List())
        if (Daily_Mission_Panel* panel =
                Add_Panel(Daily_Mission_Panel_Prefab, Daily_Mission_Content, mission.Get()))
            Daily_Mission_Panel_List.emplace_back(panel);
    // Big-reward panels are shown but not listed, so the tutorial never points at their claim
    // buttons.
    if (const Big_Reward_Control* big = control->Big_Reward_Control.Get())
        for (const auto& mission : big->Get_Active_Mission_List())
            Add_Panel(Big_Reward_Panel_Prefab, Big_Reward_Content, mission.Get());
}

// Returns null when the prefab, the content or the mission is missing, and also when the copy has
// no Daily_Mission_Panel; in that last case the copy still stays in the content.
Daily_Mission_Panel* Daily_Mission_Popup::Add_Panel(const Ref<Game_Object>& prefab,
                                                    const Ref<Game_Object>& content, Daily_Mission* mission)
{
    if (!prefab || !content || !mission)
        return nullptr;
    Game_Object* copy = Instantiate(*prefab, content.Get());
    copy->Set_Active(true);
    Daily_Mission_Panel* panel = copy->Get_Component<Daily_Mission_Panel>();
    if (panel)
        panel->Init_Panel(mission);
    return panel;
}

std::string Daily_Mission_Popup::Format_Time_Left(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    char text[16];
    // 3725 seconds give 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so "01:02:05". Even the
    // largest 32-bit int gives 12 characters, which fit the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

void Daily_Mission_Popup::Update_Timer_Text()
{
    if (Timer_Text && GDG::Daily_Mission_Control)
        Timer_Text->Set_Text(Format_Time_Left(GDG::Daily_Mission_Control->Get_Mission_Time_Left()));
}

Routine Daily_Mission_Popup::Timer_Routine()
{
    // Ends with the popup: routines stop when their object is switched off.
    for (;;)
    {
        // Written before the first wait, so the text is right as soon as the routine runs. The
        // time left is asked for anew on each pass, so late ticks do not add up to an error.
        Update_Timer_Text();
        co_await Wait_Seconds{1.0f};
    }
}

void Daily_Mission_Popup::HandleShowingDailyMissionTutorial()
{
    const int new_ftue = GDG::Remote_Config_Control
                             ? GDG::Remote_Config_Control->Get_Config_Value(Remote_Config_Control::new_ftue)
                             : 0;
    // A missing remote configuration has given 0 above and so counts as switched off. The level
    // index must be exactly 4.
    if (new_ftue == 0 || !GDG::Game_Control || GDG::Game_Control->Current_Level_Index != 4 ||
        !GDG::UI_Control)
        return;
    for (const auto& panel : Daily_Mission_Panel_List)
        if (panel && panel->Claim_Button && panel->Claim_Button->Button &&
            panel->Claim_Button->Button->Is_Interactable())
            GDG::UI_Control->ShowDailyMissionTutorial(&panel->Claim_Button->Object());
}
