#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Bonus_Level_List;

// The bonus level lists, in display order, and their save record.
class Bonus_Levels_Control : public Component
{
public:
    std::vector<Ref<Bonus_Level_List>> Bonus_Level_Lists;

    static void Reflect(Reflector& r);

    int Get_Bonus_Level_List_Index(const std::string& list_name) const;
    void Unlock_Level_List(const std::string& list_name);
    bool Is_Bonus_Level_Info_Valid(int bonus_lvl_list_index, int bonus_lvl_index) const;
    int Get_Left_Destinations_Count() const;
    std::string Get_Save_Data() const;
    // Only ever opens lists; unknown names and bad text change nothing.
    void Set_Save_Data(const std::string& data_str);
};
