/*
 * Runs the period of the daily missions and stands between the game and the missions. Init either
 * goes on with the saved period or claims, resets and picks anew, and a routine then checks once a
 * second whether the time is up. Game events come in through small methods that pass them to
 * listener lists, which the missions join and leave. Completions and claims come back from the
 * missions and lead to the popup and the big reward control. Init judges the active names and the
 * start time against Missions, so all three have to be filled before it runs.
 */
#include "missions/Daily_Mission_Control.h"

#include "core/GDG.h"
#include "core/Main_Game_Control.h"
#include "core/UI_Control.h"
#include "missions/Big_Reward_Control.h"
#include "missions/Daily_Mission.h"
#include "missions/Daily_Mission_Popup.h"
#include "missions/Mission_Set.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Clock.h"
#include "progression/Game_Control.h"
#include "progression/Remote_Config_Control.h"
#include "shop/Shop_Control.h"

void Daily_Mission_Control::Reflect(Reflector& r)
{
    r.Field("Daily_Missions_List", &Daily_Mission_Control::Daily_Missions_List);
    r.Field("Missions", &Daily_Mission_Control::Missions);
    r.Field("Mission_Start_Time", &Daily_Mission_Control::Mission_Start_Time);
    r.Field("Timer_Active", &Daily_Mission_Control::Timer_Active);
    r.Field("Active_Mission_Names", &Daily_Mission_Control::Active_Mission_Names);
    r.Field("Active_Missions", &Daily_Mission_Control::Active_Missions);
    r.Field("Walk_Listeners", &Daily_Mission_Control::Walk_Listeners);
    r.Field("Crush_Listeners", &Daily_Mission_Control::Crush_Listeners);
    r.Field("Travel_Listeners", &Daily_Mission_Control::Travel_Listeners);
    r.Field("Fever_Listeners", &Daily_Mission_Control::Fever_Listeners);
    r.Field("Fail_Listeners", &Daily_Mission_Control::Fail_Listeners);
    r.Field("Collect_Gold_Listeners", &Daily_Mission_Control::Collect_Gold_Listeners);
    r.Field("Complete_Daily_Mission_Listeners", &Daily_Mission_Control::Complete_Daily_Mission_Listeners);
    r.Field("Wear_Shop_Item_Listeners", &Daily_Mission_Control::Wear_Shop_Item_Listeners);
    r.Field("Big_Reward_Control", &Daily_Mission_Control::Big_Reward_Control);
    r.Method("Pre_Init", &Daily_Mission_Control::Pre_Init);
    r.Method("Init", &Daily_Mission_Control::Init);
    r.Method("Remote_Config_Changed", &Daily_Mission_Control::Remote_Config_Changed);
    r.Method("Walked", &Daily_Mission_Control::Walked);
    r.Method("Crushed", &Daily_Mission_Control::Crushed);
    r.Method("Travelled", &Daily_Mission_Control::Travelled);
    r.Method("Fevered", &Daily_Mission_Control::Fevered);
    r.Method("Failed", &Daily_Mission_Control::Failed);
    r.Method("Gold_Collected", &Daily_Mission_Control::Gold_Collected);
    r.Method("Daily_Mission_Completed", &Daily_Mission_Control::Daily_Mission_Completed);
    r.Method("Shop_Item_Changed", &Daily_Mission_Control::Shop_Item_Changed);
    // Callers by name reach the version that takes a Game_Object, not the one taking a
    // Daily_Mission. Reward_Claimed below is registered the same way.
    r.Method("Mission_Completed", &Daily_Mission_Control::Mission_Completed_Object);
    r.Method("Show_Waiting_Popup", &Daily_Mission_Control::Show_Waiting_Popup);
    r.Field("Popup_Waiting", &Daily_Mission_Control::Popup_Waiting);
    r.Method("Reward_Claimed", &Daily_Mission_Control::Reward_Claimed_Object);
    r.Method("Auto_Claim_Completed_Missions", &Daily_Mission_Control::Auto_Claim_Completed_Missions);
    r.Method("Reset_Missions", &Daily_Mission_Control::Reset_Missions);
    r.Method("Init_Active_Missions", &Daily_Mission_Control::Init_Active_Missions);
    r.Method("Check_Timeout", &Daily_Mission_Control::Check_Timeout);
    r.Method("Set_Save_Data", &Daily_Mission_Control::Set_Save_Data);
    // Queries and steps a script may call as well.
    r.Method("Get_Mission_List", &Daily_Mission_Control::Get_Mission_List);
    r.Method("Get_Active_Mission_List", &Daily_Mission_Control::Get_Active_Mission_List);
    r.Method("Get_Mission_Time_Left", &Daily_Mission_Control::Get_Mission_Time_Left);
    r.Method("Get_Unix_Time", &Daily_Mission_Control::Get_Unix_Time);
    r.Method("Is_Mission_Names_Valid", &Daily_Mission_Control::Is_Mission_Names_Valid);
    r.Method("Get_Save_Data", &Daily_Mission_Control::Get_Save_Data);
    r.Method("Timer_Tick", &Daily_Mission_Control::Timer_Tick);
}
STOMP_REGISTER_COMPONENT(Daily_Mission_Control);

void Daily_Mission_Control::Awake()
{
    if (GDG::Shop_Control)
        GDG::Shop_Control->Add_Item_Change_Listener(this, &Daily_Mission_Control::Shop_Item_Changed);
    if (GDG::Remote_Config_Control)
        GDG::Remote_Config_Control->Add_Remote_Config_Listener(this,
                                                               &Daily_Mission_Control::Remote_Config_Changed);
}

// Takes back both registrations made in Awake, with the same object and method, so that neither
// control goes on calling a destroyed listener. Either control may be missing here, hence the
// checks.
void Daily_Mission_Control::On_Destroy()
{
    if (GDG::Shop_Control)
        GDG::Shop_Control->Remove_Item_Change_Listener(this, &Daily_Mission_Control::Shop_Item_Changed);
    if (GDG::Remote_Config_Control)
        GDG::Remote_Config_Control->Remove_Remote_Config_Listener(
            this, &Daily_Mission_Control::Remote_Config_Changed);
}

void Daily_Mission_Control::Start()
{
    // Only the first entry of Daily_Missions_List is used as the source; an empty list passes
    // null.
    Missions =
        Mission_Set::Collect(Daily_Missions_List.empty() ? nullptr : Daily_Missions_List.front().Get());
}

//-----------------------------------------------------------------------------
// Start-up and the period
//-----------------------------------------------------------------------------

void Daily_Mission_Control::Pre_Init()
{
    // A reference set beforehand wins over the search. The leading :: is needed because the member
    // of the same name hides the class here.
    if (!Big_Reward_Control)
        Big_Reward_Control = Object().Get_Component_In_Children<::Big_Reward_Control>(true);
    if (Big_Reward_Control)
        Big_Reward_Control->Remote_Config_Changed();
}

void Daily_Mission_Control::Init()
{
    // Late in the list fewer than Mission_Count are left to offer; such a period is still one
    // to go on with, or every start would wipe its progress and restart its clock.
    if (Get_Mission_Time_Left() > 0 && int(Active_Mission_Names.size()) <= Mission_Count &&
        Is_Mission_Names_Valid())
        Init_Active_Missions();
    else
    {
        // Claiming has to come before the reset: a mission that is reset goes back to Waiting, and
        // a reward earned but not yet claimed would be lost with its Completed state.
        Auto_Claim_Completed_Missions();
        Reset_Missions();
    }
    // Comes last in both cases, so the big reward starts up with the active daily missions already
    // in place.
    if (Big_Reward_Control)
        Big_Reward_Control->Init();
}

bool Daily_Mission_Control::Is_Mission_Names_Valid() const
{
    return Mission_Set::Is_Names_Valid(Active_Mission_Names, Missions);
}

void Daily_Mission_Control::Auto_Claim_Completed_Missions()
{
    // Goes over the whole of Missions, not just the active ones.
    Mission_Set::Claim_Completed(Missions);
}

void Daily_Mission_Control::Reset_Missions()
{
    Active_Mission_Names = Mission_Set::Reset_And_Pick(Missions, Mission_Count);
    // Restarts the clock. After a timeout the old start time would keep the time left at zero or
    // below, and Check_Timeout would reset the missions every second.
    Mission_Start_Time = Get_Unix_Time();
    Init_Active_Missions();
}

void Daily_Mission_Control::Init_Active_Missions()
{
    // Turns the names into missions and starts them. The names are what the save record carries,
    // so this serves a restored period and a new one alike.
    Active_Missions = Mission_Set::Init_Named(Active_Mission_Names, Missions);
    Timer_Active = true;
    // Check_Timeout gets here from inside the running routine, so without the check each new
    // period would add another timer. On an inactive object no routine is started; a later call
    // can still do it.
    if (!Timer_Routine.Is_Running() && Object().Active_In_Hierarchy())
        Timer_Routine = Start_Routine(Timer_Tick());
}

Routine Daily_Mission_Control::Timer_Tick()
{
    // The wait comes first, so a new routine makes its first check after a second. Timer_Active is
    // read between rounds: clearing it during the wait still lets one more check through.
    while (Timer_Active)
    {
        co_await Wait_Seconds{1.0f};
        Check_Timeout();
    }
}

void Daily_Mission_Control::Check_Timeout()
{
    if (Get_Mission_Time_Left() > 0)
        return;
    Auto_Claim_Completed_Missions();
    Reset_Missions();
    // Shown after the reset, so that the new set is in place when the popup opens.
    if (GDG::UI_Control)
        if (Daily_Mission_Popup* popup = GDG::UI_Control->GetDailyMissionPopup())
            popup->Show(true);
}

int Daily_Mission_Control::Get_Mission_Time_Left() const
{
    // With a Timeout of 100 and a start at 1000, the time 1040 leaves 60 and 1100 leaves 0, which
    // already counts as run out. Later times give negative values, so callers test for greater
    // than zero.
    return Timeout + Mission_Start_Time - Get_Unix_Time();
}

// Mission_Start_Time is stamped from this same clock, so the subtraction above compares like with
// like.
int Daily_Mission_Control::Get_Unix_Time()
{
    return static_cast<int>(static_cast<int32_t>(Clock::Now_Seconds()));
}

//-----------------------------------------------------------------------------
// Events
//-----------------------------------------------------------------------------

void Daily_Mission_Control::Walked(float distance)
{
    // This and the following events take one path: the list calls the handler of each mission
    // registered on it, and the mission keeps its own progress. Nothing is counted here.
    Walk_Listeners.Call(distance);
}

void Daily_Mission_Control::Crushed(const std::string& obj_name)
{
    Crush_Listeners.Call(obj_name);
}

void Daily_Mission_Control::Travelled(const std::string& level_name)
{
    // Travelled and Travelled_X_City both take a level name, so this one list can serve both
    // objectives.
    Travel_Listeners.Call(level_name);
}

void Daily_Mission_Control::Fevered()
{
    Fever_Listeners.Call();
}

void Daily_Mission_Control::Failed()
{
    Fail_Listeners.Call();
}

void Daily_Mission_Control::Gold_Collected(int amount)
{
    Collect_Gold_Listeners.Call(amount);
}

void Daily_Mission_Control::Daily_Mission_Completed()
{
    // Also called from Mission_Completed below, which is how one finished mission moves on those
    // that count completions.
    Complete_Daily_Mission_Listeners.Call();
}

void Daily_Mission_Control::Shop_Item_Changed(const std::string& shop_item_name,
                                              Shop_Item::e_Item_State item_state)
{
    // Arrives from the shop control through the listener added in Awake. The item state is passed
    // on unfiltered, so the handler has to decide which changes count.
    Wear_Shop_Item_Listeners.Call(shop_item_name, item_state);
}

// One pair per list; the missions pass their own handler.
#define STOMP_MISSION_LISTENER_PAIR(Event, List, ...)                                                        \
    void Daily_Mission_Control::Add_##Event##_Listener(Daily_Mission* mission,                               \
                                                       void (Daily_Mission::*handler)(__VA_ARGS__))          \
    {                                                                                                        \
        List.Add(mission, handler);                                                                          \
    }                                                                                                        \
    void Daily_Mission_Control::Remove_##Event##_Listener(Daily_Mission* mission,                            \
                                                          void (Daily_Mission::*handler)(__VA_ARGS__))       \
    {                                                                                                        \
        List.Remove_Last(List.Bind(mission, handler));                                                       \
    }

// This line yields Add_Walk_Listener and Remove_Walk_Listener for handlers taking a float; what
// follows the list name is the handler's parameters, none for Fever. Removal binds the mission and
// handler afresh to find the entry, so a mission must leave with the same handler it joined with.
STOMP_MISSION_LISTENER_PAIR(Walk, Walk_Listeners, float)
STOMP_MISSION_LISTENER_PAIR(Crush, Crush_Listeners, const std::string&)
STOMP_MISSION_LISTENER_PAIR(Travel, Travel_Listeners, const std::string&)
STOMP_MISSION_LISTENER_PAIR(Fever, Fever_Listeners)
STOMP_MISSION_LISTENER_PAIR(Fail, Fail_Listeners)
STOMP_MISSION_LISTENER_PAIR(Collect_Gold, Collect_Gold_Listeners, int)
STOMP_MISSION_LISTENER_PAIR(Complete_Daily_Mission, Complete_Daily_Mission_Listeners)
STOMP_MISSION_LISTENER_PAIR(Wear_Shop_Item, Wear_Shop_Item_Listeners, const std::string&,
                            Shop_Item::e_Item_State)
#undef STOMP_MISSION_LISTENER_PAIR

//-----------------------------------------------------------------------------
// From the missions
//-----------------------------------------------------------------------------

void Daily_Mission_Control::Mission_Completed(Daily_Mission* daily_Mission, bool animate_ui)
{
    // Sent at once and before the check below, so completions are counted even when no popup can
    // be scheduled.
    Daily_Mission_Completed();
    if (!GDG::MGC)
        return;
    // The delayed call may run after this object is destroyed. The reference then yields null,
    // which the callback checks, where a captured this would dangle.
    Ref<Daily_Mission_Control> self(this);
    // Whether to show or hold back the popup is decided when the delay ends, from the state of the
    // level and the popup at that moment.
    GDG::MGC->Call_Delay(
        [self, animate_ui]
        {
            Daily_Mission_Control* control = self.Get();
            Daily_Mission_Popup* open = GDG::UI_Control ? GDG::UI_Control->GetDailyMissionPopup() : nullptr;
            // One the player opened in the level shows the news at once.
            const bool is_open = open && open->Object().Active_In_Hierarchy();
            // News is held back only while a level is being played with the popup closed. If this
            // object is gone there is nowhere to keep it, so the popup is shown straight away.
            if (control && !is_open && GDG::Game_Control && GDG::Game_Control->Playing)
            {
                // One flag covers any number of completions: two missions finished in a level give
                // one popup, animated as the later of them asked.
                control->Popup_Waiting = true;
                control->Popup_Waiting_Animated = animate_ui;
                return;
            }
            if (GDG::UI_Control)
                if (Daily_Mission_Popup* popup = GDG::UI_Control->GetDailyMissionPopup())
                    popup->Show(animate_ui);
        },
        0.01f);
}

void Daily_Mission_Control::Show_Waiting_Popup()
{
    if (!Popup_Waiting)
        return;
    // Cleared before showing, so another call does nothing until a further completion is held
    // back.
    Popup_Waiting = false;
    if (GDG::UI_Control)
        if (Daily_Mission_Popup* popup = GDG::UI_Control->GetDailyMissionPopup())
            popup->Show(Popup_Waiting_Animated);
}

void Daily_Mission_Control::Reward_Claimed(Daily_Mission* daily_Mission)
{
    // The big reward control hears of the claim before the popup refreshes, so the refreshed
    // content can take it into account. The popup is only updated here, not opened.
    if (Big_Reward_Control)
        Big_Reward_Control->Reward_Claimed(daily_Mission);
    if (GDG::UI_Control)
        if (Daily_Mission_Popup* popup = GDG::UI_Control->GetDailyMissionPopup())
            popup->Update_Content();
}

void Daily_Mission_Control::Mission_Completed_Object(Game_Object* mission_object, bool animate_ui)
{
    // An empty object gives a null mission. Mission_Completed does not read the mission, so the
    // completion is still counted.
    Mission_Completed(mission_object ? mission_object->Get_Component<Daily_Mission>() : nullptr, animate_ui);
}

void Daily_Mission_Control::Reward_Claimed_Object(Game_Object* mission_object)
{
    Reward_Claimed(mission_object ? mission_object->Get_Component<Daily_Mission>() : nullptr);
}

//-----------------------------------------------------------------------------
// Save record
//-----------------------------------------------------------------------------

std::string Daily_Mission_Control::Get_Save_Data() const
{
    // The record is built from the missions, the active names and the start time. Active_Missions
    // and the timer are left out, as Init_Active_Missions sets them up again from the names.
    return Mission_Set::Get_Save_Data(Missions, Active_Mission_Names, Mission_Start_Time);
}

void Daily_Mission_Control::Set_Save_Data(const std::string& data_str)
{
    // Fills in the names and the start time but starts nothing. Init has to follow, to judge
    // whether the restored period still holds and to start its missions.
    Mission_Set::Set_Save_Data(data_str, "Daily_Mission_Data", Missions, Active_Mission_Names,
                               Mission_Start_Time);
}
