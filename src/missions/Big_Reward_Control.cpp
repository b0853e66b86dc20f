/*
 * Runs a mission track with one active mission at a time. Remote_Config_Changed chooses the list
 * that fills Missions, which must happen before saved data is applied or Init runs, as both work
 * on that list. Init resumes the stored mission or picks a new one, and Reward_Claimed moves the
 * track on after a claim. Active_Mission_Names is what gets saved; Active_Missions is rebuilt from
 * it.
 */
#include "missions/Big_Reward_Control.h"

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "missions/Daily_Mission.h"
#include "missions/Daily_Mission_Popup.h"
#include "missions/Mission_Set.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log.h"
#include "progression/Remote_Config_Control.h"

void Big_Reward_Control::Reflect(Reflector& r)
{
    r.Field("Big_Rewards_List", &Big_Reward_Control::Big_Rewards_List);
    r.Field("Missions", &Big_Reward_Control::Missions);
    r.Field("Active_Mission_Names", &Big_Reward_Control::Active_Mission_Names);
    r.Field("Active_Missions", &Big_Reward_Control::Active_Missions);
    r.Method("Remote_Config_Changed", &Big_Reward_Control::Remote_Config_Changed);
    r.Method("Pre_Init", &Big_Reward_Control::Pre_Init);
    r.Method("Init", &Big_Reward_Control::Init);
    r.Method("Reset_Missions", &Big_Reward_Control::Reset_Missions);
    r.Method("Init_Active_Missions", &Big_Reward_Control::Init_Active_Missions);
    r.Method("Auto_Claim_Completed_Missions", &Big_Reward_Control::Auto_Claim_Completed_Missions);
    // The reflected name leads to the overload by object, since a caller by name passes the
    // mission's Game_Object.
    r.Method("Reward_Claimed", &Big_Reward_Control::Reward_Claimed_Object);
    r.Method("Set_Save_Data", &Big_Reward_Control::Set_Save_Data);
    // Queries and steps a script may call as well.
    r.Method("Get_Mission_List", &Big_Reward_Control::Get_Mission_List);
    r.Method("Get_Active_Mission_List", &Big_Reward_Control::Get_Active_Mission_List);
    r.Method("Get_Save_Data", &Big_Reward_Control::Get_Save_Data);
}
STOMP_REGISTER_COMPONENT(Big_Reward_Control);

void Big_Reward_Control::Awake()
{
    if (GDG::Remote_Config_Control)
        GDG::Remote_Config_Control->Add_Remote_Config_Listener(this,
                                                               &Big_Reward_Control::Remote_Config_Changed);
}

void Big_Reward_Control::On_Destroy()
{
    if (GDG::Remote_Config_Control)
        GDG::Remote_Config_Control->Remove_Remote_Config_Listener(this,
                                                                  &Big_Reward_Control::Remote_Config_Changed);
}

void Big_Reward_Control::Remote_Config_Changed()
{
    // Without a remote config the first list, index 0, is used.
    const int index = GDG::Remote_Config_Control
                          ? GDG::Remote_Config_Control->Get_Config_Value(Remote_Config_Control::level_list)
                          : 0;
    // With three lists, 0 to 2 are accepted; any other index leaves Missions as it was. Only
    // Missions is replaced here: the active names and Active_Missions wait for Init or
    // Reset_Missions.
    if (index >= 0 && index < int(Big_Rewards_List.size()))
    {
        Missions = Mission_Set::Collect(Big_Rewards_List[size_t(index)].Get());
        Log::Info("Daily_Mission_Control: Remote list: " + std::to_string(index));
    }
    else
        Log::Warning("Daily_Mission_Control: Remote config list index is out of range: " +
                     std::to_string(index));
}

void Big_Reward_Control::Init()
{
    // A claim saves before the track moves on; a game ended in between stored the claimed
    // mission as the active one, which would hold the track still for good.
    const Daily_Mission* stored =
        Active_Mission_Names.size() == 1 ? Mission_Set::Find(Missions, Active_Mission_Names[0]) : nullptr;
    const bool claimed = stored && stored->State == Daily_Mission::e_Mission_State::Claimed;
    // On a first run there are no stored names, 0 instead of 1, so a new mission is picked.
    if (int(Active_Mission_Names.size()) == Mission_Count &&
        Mission_Set::Is_Names_Valid(Active_Mission_Names, Missions) && !claimed)
        Init_Active_Missions();
    else
    {
        // Finished missions are claimed before the reset, which would otherwise lose their unpaid
        // rewards.
        Auto_Claim_Completed_Missions();
        Reset_Missions();
    }
}

void Big_Reward_Control::Reset_Missions()
{
    Active_Mission_Names = Mission_Set::Reset_And_Pick(Missions, Mission_Count);
    Init_Active_Missions();
}

void Big_Reward_Control::Init_Active_Missions()
{
    // Follows each change of the names, or Active_Missions would still point to the previous
    // mission.
    Active_Missions = Mission_Set::Init_Named(Active_Mission_Names, Missions);
}

void Big_Reward_Control::Auto_Claim_Completed_Missions()
{
    Mission_Set::Claim_Completed(Missions);
}

void Big_Reward_Control::Reward_Claimed(Daily_Mission* daily_mission)
{
    bool ours = false;
    // The null test is needed because an empty Ref in the list would compare equal to a null
    // argument.
    for (const auto& mission : Missions)
        ours = ours || (daily_mission && mission.Get() == daily_mission);
    if (!ours)
        return;
    // Daily_Mission::Claim_Reward marks its mission Claimed before reporting it, so claiming that
    // one again here pays nothing.
    Auto_Claim_Completed_Missions();
    Reset_Missions();
    // Refreshed last, so the popup shows the newly picked mission.
    if (GDG::UI_Control)
        if (Daily_Mission_Popup* popup = GDG::UI_Control->GetDailyMissionPopup())
            popup->Update_Content();
}

void Big_Reward_Control::Reward_Claimed_Object(Game_Object* mission_object)
{
    // An object without a Daily_Mission gives null, which Reward_Claimed ignores.
    Reward_Claimed(mission_object ? mission_object->Get_Component<Daily_Mission>() : nullptr);
}

std::string Big_Reward_Control::Get_Save_Data() const
{
    // The 0 fills the start time of the shared save format; this track has no time limit, and
    // Set_Save_Data drops the value again.
    return Mission_Set::Get_Save_Data(Missions, Active_Mission_Names, 0);
}

void Big_Reward_Control::Set_Save_Data(const std::string& data_str)
{
    int ignored_start_time = 0;
    Mission_Set::Set_Save_Data(data_str, "Big_Reward_Data", Missions, Active_Mission_Names,
                               ignored_start_time);
}
