/*
 * Gathers the missions under a scene root and runs their list through a round: restore or pick,
 * start, claim, save. Nothing is kept here: the caller holds the mission list, the active names
 * and the start time and passes them in. Names tie it all together, since the save record and the
 * picked list hold names, which Find turns back into live missions. List entries are references
 * that can go null when a mission is destroyed, so the loops test each one before use.
 */
#include "missions/Mission_Set.h"

#include "missions/Daily_Mission.h"
#include "missions/Daily_Mission_Control_Data.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Json_Record.h"
#include "platform/util/Log.h"

#include <cstdio>
#include <utility>

STOMP_JSON_RECORD(Daily_Mission_Data, Mission_Name, Walked_Meters, Crushed_Count, Fevered_Count,
                  Traveled_Count, Visited_Cities, Failed_Count, Gold_Collected_Count, Mission_Completed_Count,
                  Weared_Count, Weared_Items, State)
STOMP_JSON_RECORD(Daily_Mission_Control_Data, Missions, Active_Mission_Names, Mission_Start_Time)

namespace
{
// Authoring slips the game survives but a designer wants to hear about: a target below 1 (a
// mission done before it starts, a bar that divides by zero) and a name used twice (the
// second mission can never be found by name, so it is never offered).
void Check_Authored(const Daily_Mission& m, const Mission_Set::Missions& earlier)
{
    const std::string where = "Daily_Mission_Control: mission " + m.Object().Path() + ": ";
    using K = Daily_Mission::e_Objective_Type;
    const std::pair<K, float> targets[] = {
        {K::Walk, m.Walk_Meters},
        {K::Crush, float(m.Crush_Count)},
        {K::Fever_X_Times, float(m.Fever_Count)},
        {K::Visit_X_Cities, float(m.Travel_Count)},
        {K::Fail_X_Times, float(m.Fail_Count)},
        {K::Collect_X_Gold, float(m.Gold_Collect_Count)},
        {K::Complete_X_Daily_Missions, float(m.Mission_Complete_Count)},
        {K::Wear, float(m.Wear_Count)},
    };
    // The table has a target for every kind listed, but only the row of the mission's own kind is
    // judged: a Walk mission with Crush_Count 0 passes, one with Walk_Meters 0.5 is warned about.
    // Written as a negated >=, the test also catches a NaN target, which target < 1 would let
    // through.
    for (const auto& [kind, target] : targets)
        if (kind == m.Objective_Type && !(target >= 1.0f))
        {
            char text[32];
            std::snprintf(text, sizeof text, "%g", double(target));
            Log::Warning(where + "its target is " + text + ", at least 1 expected");
        }
    if (Mission_Set::Find(earlier, m.Object().Name()))
        Log::Warning(where + "another mission of the list has the name " + m.Object().Name() +
                     "; only the first is ever offered");
}
} // namespace

Mission_Set::Missions Mission_Set::Collect(const Game_Object* root)
{
    Missions missions;
    if (!root)
        return missions;
    for (Daily_Mission* mission : root->Get_Components_In_Children<Daily_Mission>(false))
    {
        // The check comes before the mission joins the list. The other way round, Find would meet
        // the mission itself and every mission would be reported as a duplicate.
        Check_Authored(*mission, missions);
        missions.emplace_back(mission);
    }
    return missions;
}

Daily_Mission* Mission_Set::Find(const Missions& missions, const std::string& name)
{
    // A destroyed mission is passed over, so it cannot hide a later one of the same name.
    for (const auto& mission : missions)
        if (mission && mission->Object().Name() == name)
            return mission.Get();
    return nullptr;
}

bool Mission_Set::Is_Names_Valid(const std::vector<std::string>& names, const Missions& missions)
{
    size_t pairs = 0;
    for (const std::string& name : names)
        for (const auto& mission : missions)
            if (mission && mission->Object().Name() == name)
                ++pairs;
    return pairs == names.size();
}

void Mission_Set::Claim_Completed(const Missions& missions)
{
    // A copy: a claim may rebuild the control's lists.
    const Missions snapshot = missions;
    // The reference is tested at each turn, so a mission destroyed by an earlier claim is skipped.
    for (const auto& mission : snapshot)
        if (mission)
            mission->Claim_Reward();
}

// The picked missions are only named here; Init_Named starts them. The resets all come first, so a
// mission whose reset leaves it Waiting can be picked again in the same call. With count 2 and the
// states Waiting, Claimed, Waiting, Waiting, the first and third are named. Fewer than count come
// back when too few are Waiting.
std::vector<std::string> Mission_Set::Reset_And_Pick(const Missions& missions, int count)
{
    for (const auto& mission : missions)
        if (mission && mission->State == Daily_Mission::e_Mission_State::Active)
            mission->Reset_Mission();
    std::vector<std::string> names;
    for (const auto& mission : missions)
    {
        // The size is cast to int so that a negative count picks nothing; compared as unsigned, -1
        // would become a huge limit.
        if (int(names.size()) >= count)
            break;
        if (mission && mission->State == Daily_Mission::e_Mission_State::Waiting)
            names.push_back(mission->Object().Name());
    }
    return names;
}

// A name without a mission is skipped, so the result can be shorter than names: {B, X, A} with no
// X gives {B, A}. A repeated name starts its mission again and lists it again.
Mission_Set::Missions Mission_Set::Init_Named(const std::vector<std::string>& names, const Missions& missions)
{
    Missions active;
    for (const std::string& name : names)
        if (Daily_Mission* mission = Find(missions, name))
        {
            mission->Init_Mission();
            active.emplace_back(mission);
        }
    return active;
}

std::string Mission_Set::Get_Save_Data(const Missions& missions, const std::vector<std::string>& active_names,
                                       int start_time)
{
    Daily_Mission_Control_Data data;
    for (const auto& ref : missions)
    {
        // A destroyed mission gets no entry in the record.
        const Daily_Mission* m = ref.Get();
        if (!m)
            continue;
        // The values are matched by position, not by name, so this order must follow the members
        // of Daily_Mission_Data. Two counts swapped here would still compile and be saved as each
        // other.
        data.Missions.push_back({m->Object().Name(), m->Walked_Meters, m->Crushed_Count, m->Fevered_Count,
                                 m->Traveled_Count, m->Visited_Cities, m->Failed_Count,
                                 m->Gold_Collected_Count, m->Mission_Completed_Count, m->Weared_Count,
                                 m->Weared_Items, int(m->State)});
    }
    data.Active_Mission_Names = active_names;
    data.Mission_Start_Time = start_time;
    return To_Json(data);
}

bool Mission_Set::Set_Save_Data(const std::string& data_str, const char* source, const Missions& missions,
                                std::vector<std::string>& active_names, int& start_time)
{
    // Parsing is finished before anything is written, which is what leaves missions, names and
    // start time untouched on failure.
    const auto data = From_Json<Daily_Mission_Control_Data>(data_str, source);
    if (!data)
        return false;
    // Entries are matched by name, so the order of the record does not matter. An entry whose
    // mission is no longer in the list is dropped, and a mission without an entry keeps its
    // present progress.
    for (const Daily_Mission_Data& entry : data->Missions)
    {
        Daily_Mission* m = Find(missions, entry.Mission_Name);
        if (!m)
            continue;
        m->Walked_Meters = entry.Walked_Meters;
        m->Crushed_Count = entry.Crushed_Count;
        m->Fevered_Count = entry.Fevered_Count;
        m->Traveled_Count = entry.Traveled_Count;
        m->Visited_Cities = entry.Visited_Cities;
        m->Failed_Count = entry.Failed_Count;
        m->Gold_Collected_Count = entry.Gold_Collected_Count;
        m->Mission_Completed_Count = entry.Mission_Completed_Count;
        m->Weared_Count = entry.Weared_Count;
        m->Weared_Items = entry.Weared_Items;
        // A state outside the four would leave the mission in none of them: it keeps its own.
        if (entry.State >= int(Daily_Mission::e_Mission_State::Waiting) &&
            entry.State <= int(Daily_Mission::e_Mission_State::Claimed))
            m->State = Daily_Mission::e_Mission_State(entry.State);
        else
            Log::Warning(std::string(source) + ": mission " + entry.Mission_Name + " has no state " +
                         std::to_string(entry.State) + "; kept " +
                         Type_Of<Daily_Mission::e_Mission_State>()->Enum_Name(int(m->State)));
    }
    // The names are taken over unchecked, even those of no mission in the list; Is_Names_Valid is
    // a separate call for the caller.
    active_names = data->Active_Mission_Names;
    start_time = data->Mission_Start_Time;
    return true;
}
