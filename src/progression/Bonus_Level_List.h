#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

// A bonus level list: a short fixed sequence of level scenes, opened for tickets or a video.
// The object's name is the list's name everywhere.
class Bonus_Level_List : public Component
{
public:
    enum class e_Item_State
    {
        RV_Locked,
        Buyable,
        Owned,
        Coming_Soon
    };

    std::vector<std::string> Bonus_Levels;
    e_Item_State State = e_Item_State::RV_Locked;
    int Price = 0;

    static void Reflect(Reflector& r);

    bool Unlocked() const { return State == e_Item_State::Owned; }
    // Only ever opens a list; nothing locks one again.
    void Set_Unlocked(bool unlocked);
    void Set_State(e_Item_State new_state);
};
