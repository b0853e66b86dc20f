#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/reflect/Reflection.h"
#include "platform/render/Video_Clip.h"
#include "platform/scene/Component.h"

// One catalogue entry of the shop and its state machine: locked until a level is reached,
// unlockable for a video, buyable with coins, owned, worn. Identified everywhere by the name of
// its object. Every screen turns a click into Item_Button_Clicked and lets the item decide.
class Shop_Item : public Component
{
public:
    enum class e_Item_State
    {
        Locked,
        Level_Locked,
        RV_Locked,
        Buyable,
        Owned,
        In_Use
    };
    // Wear slots; the same numbers as Wearing_Control::e_Wear_Placement.
    enum class e_Shop_Toggle_Group
    {
        Hair,
        Upper_Wear,
        Lower_Wear,
        Shoes,
        Tatoo,
        Foot_FX,
        Glasses
    };
    enum class e_Item_Tear
    {
        Stylish,
        Glamour,
        VIP
    };
    static constexpr int State_Count = 6;
    static constexpr int Tier_Count = 3;

    std::string Image; // sprite
    ::Video_Clip Video_Clip;
    e_Item_Tear Item_Tier = e_Item_Tear::Stylish;
    e_Item_State State = e_Item_State::RV_Locked;
    int Unlock_Level = 0;
    bool Watch_Ads = true;
    int Price = 0;
    std::vector<e_Shop_Toggle_Group> Toggle_Groups;
    bool Removable = false;
    std::vector<std::string> Sub_Items;
    std::function<void()> Click_Update_Callback; // of the latest click; not stored

    static void Reflect(Reflector& r);

    void Item_Button_Clicked(std::function<void()> callback);
    void Ad_Watched_For_Item();
    void Unlock_Item(bool use_now);
    void Random_Unlock_Item();
    void Unlock_Item_For_Daily_Mission();
    void Use_As_Sub_Item() { Use_Item(); }
    bool Filter_Matches(const std::vector<e_Shop_Toggle_Group>& filter) const;
    bool Is_Available() const { return State == e_Item_State::Owned || State == e_Item_State::In_Use; }
    bool Occupies(e_Shop_Toggle_Group slot) const;

    // The state change that tells the shop's listeners; nothing happens for the same state.
    void Set_State(e_Item_State new_state);
    // A write that tells nobody: applying a save record and the level-lock setup of the unlocks.
    void Set_State_Directly(e_Item_State new_state) { State = new_state; }
    const std::string& Item_Name() const { return Name(); }

private:
    void Watch_Ad_For_Item();
    void Buy_Item();
    void Click_After_Ad_Watch();
    void Use_Item(int depth = 0);
    void Call_Click_Callback();
};

STOMP_REFLECT_ENUM(Shop_Item::e_Item_State, Locked, Level_Locked, RV_Locked, Buyable, Owned, In_Use);
STOMP_REFLECT_ENUM(Shop_Item::e_Shop_Toggle_Group, Hair, Upper_Wear, Lower_Wear, Shoes, Tatoo, Foot_FX,
                   Glasses);
STOMP_REFLECT_ENUM(Shop_Item::e_Item_Tear, Stylish, Glamour, VIP);
