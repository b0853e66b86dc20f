#pragma once

#include <string>
#include <vector>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "shop/Shop_Item.h"

// One mission, daily or big-reward: an objective, the player's progress towards it, a reward
// and a state. The object's name is the mission's name everywhere (active lists, save record,
// video placement, analytics). It hears game events through the listener lists of the daily
// mission control while it is registered there.
class Daily_Mission : public Component
{
public:
    enum class e_Objective_Type
    {
        Walk,
        Crush,
        Travel,
        Fever_X_Times,
        Visit_X_Cities,
        Fail_X_Times,
        Collect_X_Gold,
        Complete_X_Daily_Missions,
        Wear
    };
    enum class e_Mission_State
    {
        Waiting,
        Active,
        Completed,
        Claimed
    };
    enum class e_Reward_Type
    {
        Coins,
        Shop_Item,
        Ticket
    };

    e_Objective_Type Objective_Type = e_Objective_Type::Walk;
    float Walk_Meters = 1.0f;
    float Walked_Meters = 0.0f;
    std::string Crush_Obj_Name;
    int Crush_Count = 1;
    int Crushed_Count = 0;
    std::string Level_Name;
    int Fever_Count = 1;
    int Fevered_Count = 0;
    int Travel_Count = 1;
    int Traveled_Count = 0;
    std::vector<std::string> Visited_Cities;
    int Fail_Count = 1;
    int Failed_Count = 0;
    int Gold_Collect_Count = 1;
    int Gold_Collected_Count = 0;
    int Mission_Complete_Count = 1;
    int Mission_Completed_Count = 0;
    std::string Wear_Item_Text;
    int Wear_Count = 1;
    int Weared_Count = 0;
    std::vector<std::string> Shop_Item_Names;
    std::vector<std::string> Weared_Items;
    e_Reward_Type Reward_Type = e_Reward_Type::Coins;
    int Give_Coins = 1;
    std::string Give_Shop_Item;
    int Give_Tickets = 0;
    e_Mission_State State = e_Mission_State::Waiting;
    bool RV_Claim = false;

    static void Reflect(Reflector& r);

    // Registers the objective's handler with the daily mission control; Waiting becomes Active.
    void Init_Mission();
    // Unregisters the handler and goes back to Waiting; only the walked distance and the
    // crushed count start over.
    void Reset_Mission();
    void Claim_Button_Clicked();
    void Claim_Reward();
    void RV_Claim_Watched();
    void Set_All_Values_Complete();

    // The handlers, one per objective kind.
    void Walked(float distance);
    void Crushed(const std::string& obj_name);
    void Travelled(const std::string& level_name);
    void Fevered();
    void Travelled_X_City(const std::string& level_name);
    void Failed();
    void Gold_Collected(int amount);
    void Daily_Mission_Completed();
    void Shop_Item_Changed(const std::string& shop_item_name, Shop_Item::e_Item_State item_state);
    bool Is_Shop_Item_Match(const std::string& shop_item) const;

    // What the mission panel shows.
    std::string Get_Action_Text() const;
    std::string Get_Target_Text() const;
    float Get_Progress_Amount() const;
    std::string Get_Progress_Text() const;
    // The sprite of the reward item; empty when the catalogue has no such item.
    std::string Get_Shop_Item_Image() const;

    bool Is_Finished() const
    {
        return State == e_Mission_State::Completed || State == e_Mission_State::Claimed;
    }

private:
    void Mission_Completed();
    void Give_Reward();
    // Adds (or removes) this mission's handler to (from) the list its objective listens to.
    void Register_Handler(bool add);
};

STOMP_REFLECT_ENUM(Daily_Mission::e_Objective_Type, Walk, Crush, Travel, Fever_X_Times, Visit_X_Cities,
                   Fail_X_Times, Collect_X_Gold, Complete_X_Daily_Missions, Wear);
STOMP_REFLECT_ENUM(Daily_Mission::e_Mission_State, Waiting, Active, Completed, Claimed);
STOMP_REFLECT_ENUM(Daily_Mission::e_Reward_Type, Coins, Shop_Item, Ticket);
