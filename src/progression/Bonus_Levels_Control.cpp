/*
 * Finds bonus level lists by name, checks positions inside them, and turns their owned flags into
 * JSON and back. Lists are matched by object name in the save as well, so their order may change
 * without losing an unlock. Loading merges into the current state and does not lock a list again.
 */
#include "progression/Bonus_Levels_Control.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Json_Record.h"
#include "progression/Bonus_Level_Control_Data.h"
#include "progression/Bonus_Level_List.h"

STOMP_JSON_RECORD(Bonus_Level_List_Data, Name, Unlocked)
STOMP_JSON_RECORD(Bonus_Level_Control_Data, Level_List)

void Bonus_Levels_Control::Reflect(Reflector& r)
{
    r.Field("Bonus_Level_Lists", &Bonus_Levels_Control::Bonus_Level_Lists);
    r.Method("Unlock_Level_List", &Bonus_Levels_Control::Unlock_Level_List);
    // Queries and steps a script may call as well.
    r.Method("Get_Bonus_Level_List_Index", &Bonus_Levels_Control::Get_Bonus_Level_List_Index);
    r.Method("Is_Bonus_Level_Info_Valid", &Bonus_Levels_Control::Is_Bonus_Level_Info_Valid);
    r.Method("Get_Left_Destinations_Count", &Bonus_Levels_Control::Get_Left_Destinations_Count);
    r.Method("Get_Save_Data", &Bonus_Levels_Control::Get_Save_Data);
    r.Method("Set_Save_Data", &Bonus_Levels_Control::Set_Save_Data);
}
STOMP_REGISTER_COMPONENT(Bonus_Levels_Control);

// Empty references are skipped, and if two lists share a name the first one wins. The result is -1
// when nothing matches, so test it before using it as an index.
int Bonus_Levels_Control::Get_Bonus_Level_List_Index(const std::string& list_name) const
{
    for (size_t i = 0; i < Bonus_Level_Lists.size(); ++i)
        if (Bonus_Level_Lists[i] && Bonus_Level_Lists[i]->Name() == list_name)
            return int(i);
    return -1;
}

void Bonus_Levels_Control::Unlock_Level_List(const std::string& list_name)
{
    const int index = Get_Bonus_Level_List_Index(list_name);
    if (index >= 0)
        Bonus_Level_Lists[size_t(index)]->Set_State(Bonus_Level_List::e_Item_State::Owned);
}

// For a list of 3 levels the indices 0 to 2 are valid. Game_Control relies on 3 failing here to
// notice that the list is finished, and on -1 failing to mean that no bonus list is active.
bool Bonus_Levels_Control::Is_Bonus_Level_Info_Valid(int bonus_lvl_list_index, int bonus_lvl_index) const
{
    if (bonus_lvl_list_index < 0 || bonus_lvl_list_index >= int(Bonus_Level_Lists.size()))
        return false;
    const Bonus_Level_List* list = Bonus_Level_Lists[size_t(bonus_lvl_list_index)].Get();
    return list && bonus_lvl_index >= 0 && bonus_lvl_index < int(list->Bonus_Levels.size());
}

int Bonus_Levels_Control::Get_Left_Destinations_Count() const
{
    int count = 0;
    // A trip marked coming soon can never be opened yet, so it is not one to go.
    for (const auto& list : Bonus_Level_Lists)
        if (list && !list->Unlocked() && list->State != Bonus_Level_List::e_Item_State::Coming_Soon)
            ++count;
    return count;
}

std::string Bonus_Levels_Control::Get_Save_Data() const
{
    Bonus_Level_Control_Data data;
    for (const auto& list : Bonus_Level_Lists)
        if (list)
            data.Level_List.push_back({list->Name(), list->Unlocked()});
    return To_Json(data);
}

void Bonus_Levels_Control::Set_Save_Data(const std::string& data_str)
{
    const auto data = From_Json<Bonus_Level_Control_Data>(data_str, "Bonus_Levels_Control_Data");
    // Text that gives no record, or a record without entries, leaves the lists untouched.
    if (!data || data->Level_List.empty())
        return;
    for (const auto& entry : data->Level_List)
    {
        const int index = Get_Bonus_Level_List_Index(entry.Name);
        // An entry saved as locked is passed over, so a list opened before the load stays open. A
        // name that is no longer in the scene gives -1 and is ignored.
        if (index >= 0 && entry.Unlocked)
            Bonus_Level_Lists[size_t(index)]->Set_Unlocked(true);
    }
}
