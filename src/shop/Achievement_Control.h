#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shop/Unlock_Info.h"

class Achievement_List;

// After each regular level: releases the items whose unlock level the player has reached and
// shows them one by one on the unlock screen; the caller goes on once that is done.
class Achievement_Control : public Component
{
public:
    std::vector<Ref<Achievement_List>> Achievement_Lists;
    std::vector<Unlock_Info> Achievements; // the set in force
    std::vector<Unlock_Info> Current_Unlocked_Items;
    std::function<void()> Show_Complete_Callback;

    static void Reflect(Reflector& r);

    void Awake() override;
    void On_Destroy() override;

    void Unlock_Achievements(std::function<void()> show_complete_callback);
    void Unlock_New_Achievements();
    void Remote_Config_Changed();
    bool Use_Achievement_List(int index);

private:
    void Setup_Random_Not_Owned_Shop_Item_With_Level_Locked(Unlock_Info& entry);
};
