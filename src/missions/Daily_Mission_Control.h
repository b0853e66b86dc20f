#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Component_Listener_List.h"
#include "platform/scene/Ref.h"
#include "shop/Shop_Item.h"

class Big_Reward_Control;
class Daily_Mission;
class Daily_Mission_Popup;
class Game_Object;

// The daily missions: three active ones for a rolling 24-hour period, renewed (with finished
// ones paid out) when it ends. Carries the game events to the missions through one listener
// list per event, opens the mission popup when one completes, and keeps the save record.
class Daily_Mission_Control : public Component
{
public:
    static constexpr int Mission_Count = 3;
    static constexpr int Timeout = 86400;

    std::vector<Ref<Game_Object>> Daily_Missions_List;
    std::vector<Ref<Daily_Mission>> Missions;
    int Mission_Start_Time = 0;
    bool Timer_Active = false;
    std::vector<std::string> Active_Mission_Names;
    std::vector<Ref<Daily_Mission>> Active_Missions;
    // Each entry is one mission and one of its handlers; removal takes the last such entry.
    Component_Listener_List<float> Walk_Listeners;
    Component_Listener_List<const std::string&> Crush_Listeners;
    Component_Listener_List<const std::string&> Travel_Listeners;
    Component_Listener_List<> Fever_Listeners;
    Component_Listener_List<> Fail_Listeners;
    Component_Listener_List<int> Collect_Gold_Listeners;
    Component_Listener_List<> Complete_Daily_Mission_Listeners;
    Component_Listener_List<const std::string&, Shop_Item::e_Item_State> Wear_Shop_Item_Listeners;
    Ref<::Big_Reward_Control> Big_Reward_Control;

    static void Reflect(Reflector& r);

    void Awake() override;
    void Start() override;
    void On_Destroy() override;

    // Start-up, with the save data applied between the two.
    void Pre_Init();
    void Init();
    // Registered with the remote configuration like every content controller; nothing to do.
    void Remote_Config_Changed() {}

    // Game events.
    void Walked(float distance);
    void Crushed(const std::string& obj_name);
    void Travelled(const std::string& level_name);
    void Fevered();
    void Failed();
    // Coins collected in play: crush coins, the extra coins of fever crushes, slot machine wins.
    void Gold_Collected(int amount);
    void Daily_Mission_Completed();
    void Shop_Item_Changed(const std::string& shop_item_name, Shop_Item::e_Item_State item_state);

    void Add_Walk_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)(float));
    void Remove_Walk_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)(float));
    void Add_Crush_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)(const std::string&));
    void Remove_Crush_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)(const std::string&));
    void Add_Travel_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)(const std::string&));
    void Remove_Travel_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)(const std::string&));
    void Add_Fever_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)());
    void Remove_Fever_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)());
    void Add_Fail_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)());
    void Remove_Fail_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)());
    void Add_Collect_Gold_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)(int));
    void Remove_Collect_Gold_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)(int));
    void Add_Complete_Daily_Mission_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)());
    void Remove_Complete_Daily_Mission_Listener(Daily_Mission* mission, void (Daily_Mission::*handler)());
    void Add_Wear_Shop_Item_Listener(Daily_Mission* mission,
                                     void (Daily_Mission::*handler)(const std::string&,
                                                                    Shop_Item::e_Item_State));
    void Remove_Wear_Shop_Item_Listener(Daily_Mission* mission,
                                        void (Daily_Mission::*handler)(const std::string&,
                                                                       Shop_Item::e_Item_State));

    // From the missions.
    void Mission_Completed(Daily_Mission* daily_Mission, bool animate_ui);
    // A mission finished while a level is played does not open the popup over the play: it
    // waits for the level's end screen, which calls this.
    void Show_Waiting_Popup();
    bool Popup_Waiting = false;
    bool Popup_Waiting_Animated = true;
    void Reward_Claimed(Daily_Mission* daily_Mission);

    const std::vector<Ref<Daily_Mission>>& Get_Mission_List() const { return Missions; }
    const std::vector<Ref<Daily_Mission>>& Get_Active_Mission_List() const { return Active_Missions; }
    // Seconds until the period ends; negative once it is over.
    int Get_Mission_Time_Left() const;
    // Whole seconds since 1970-01-01 00:00 UTC, as a 32-bit integer.
    static int Get_Unix_Time();

    bool Is_Mission_Names_Valid() const;
    void Auto_Claim_Completed_Missions();
    void Reset_Missions();
    void Init_Active_Missions();
    void Check_Timeout();

    std::string Get_Save_Data() const;
    void Set_Save_Data(const std::string& data_str);

private:
    Routine_Handle Timer_Routine;

    Routine Timer_Tick();
    // The scenario runner's call cannot pass a mission; these take the mission's object.
    void Mission_Completed_Object(Game_Object* mission_object, bool animate_ui);
    void Reward_Claimed_Object(Game_Object* mission_object);
};
