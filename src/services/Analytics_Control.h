#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

// Turns game moments into events for the analytics service (progression and design events,
// ad revenue, the level-list dimension) and the attribution service (marketing milestones by
// event token). Every event text is built here; callers pass names only. The tokens are the
// attribution account's and live in the content settings, one per role.
class Analytics_Control : public Component
{
public:
    // Frame time summed since the game started (this run only).
    float playedTime = 0.0f;
    // Ad revenue of the impressions reported in this run.
    double rvamount = 0.0;

    // The single-precision 0.3, as the milestone has always compared.
    static constexpr double Ad_Value_Milestone = 0.30000001192092896;
    static constexpr int Played_Minutes_Milestones[4] = {8, 10, 15, 20};

    static void Reflect(Reflector& r);

    void Awake() override;
    void Update() override;
    void On_Destroy() override;

    void Send_Level_Start();
    void Send_Level_Complete();
    void Send_Level_Fail();
    // Nothing in the game calls these; they send nothing.
    void Send_Level_Section_Start() {}
    void Send_Level_Section_Complete() {}

    void Send_Watch_Ad_Clicked_On_Unlock_Screen(const std::string& item_name);
    void Send_Buy_Now_Clicked_On_Unlock_Screen(const std::string& item_name);
    void Send_Skip_Clicked_On_Unlock_Screen(const std::string& item_name);
    void Send_Watch_Ad_Clicked_On_Shop(const std::string& item_name);
    void Send_Unlock_With_Coins_Clicked_On_Shop(const std::string& item_name);
    // Also the shop-item-bought attribution event.
    void Send_Buy_Now_Clicked_On_Shop(const std::string& item_name);
    void Send_Crush_Object_Event(const std::string& event_name);
    void Send_Watch_Ad_Clicked_For_Bonus_Level(const std::string& item_name);
    void Send_Buy_Now_Clicked_For_Bonus_Level(const std::string& item_name);
    void Send_Buy_Ticket_With_Coins();
    void Send_Daily_Mission_Claimed(const std::string& mission_name);
    // The text as it is: "Spooky_Pumpkin_Clicked", "Christmas_Popup_Clicked".
    void Send_Custom_Event(const std::string& event_name);

    // Sets the level-list dimension from the remote value "t11_level_list".
    void Remote_Config_Changed();
    // One impression's revenue; the ad-value milestone once per installation.
    void Ad_Revenue_Received(double revenue);

    // "Level007", or "Bonus002_Level005" while a bonus level is played.
    static std::string Level_Index_Str();
    // The name of the last object crushed, spaces as "_".
    static std::string Level_Section();
    // "t11_level_list_00" .. "_03" for a remote value (anything else is "_00").
    static std::string Level_List_Dimension(int value);

private:
    int Analytics_Impression_Listener = 0;
    int Revenue_Listener = 0;
    bool Played_Milestone_Sent[4] = {false, false, false, false};
    std::vector<std::string> Roles_Without_Token; // warned about once each

    void Send_Design_Event(const std::string& event_text);
    void Track_Attribution(const std::string& role);
    void Check_Level_Milestone();
    void Check_Played_Time_Milestones();
};
