#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Daily_Mission;
class Game_Object;

// The slower track beside the daily missions: one big-reward mission at a time, with no time
// limit; claiming it activates the next one. The list comes from the player's level-list group
// ("t11_level_list"). Its missions hear events through the daily mission control's lists.
class Big_Reward_Control : public Component
{
public:
    static constexpr int Mission_Count = 1;

    std::vector<Ref<Game_Object>> Big_Rewards_List;
    std::vector<Ref<Daily_Mission>> Missions;
    std::vector<std::string> Active_Mission_Names;
    std::vector<Ref<Daily_Mission>> Active_Missions;

    static void Reflect(Reflector& r);

    void Awake() override;
    void On_Destroy() override;

    void Remote_Config_Changed();
    void Pre_Init() { Remote_Config_Changed(); }
    void Init();
    void Reset_Missions();
    void Init_Active_Missions();
    void Auto_Claim_Completed_Missions();
    // Every claim, daily or big-reward; only a claim of one of this list's missions moves on.
    void Reward_Claimed(Daily_Mission* daily_mission);

    const std::vector<Ref<Daily_Mission>>& Get_Mission_List() const { return Missions; }
    const std::vector<Ref<Daily_Mission>>& Get_Active_Mission_List() const { return Active_Missions; }

    std::string Get_Save_Data() const;
    void Set_Save_Data(const std::string& data_str);

private:
    void Reward_Claimed_Object(Game_Object* mission_object);
};
