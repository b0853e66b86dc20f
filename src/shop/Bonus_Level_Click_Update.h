#pragma once

#include <functional>
#include <string>

#include "progression/Bonus_Level_List.h"

// The completion action that the travel screen and the travel popup hand to a trip's click:
// once the trip has started, the sound and event of the way it was opened, the airplane, and
// the caller's close.
class Bonus_Level_Click_Update
{
public:
    Bonus_Level_Click_Update() = delete;

    // state: the trip's state before the click.
    static std::function<void()> Make(Bonus_Level_List::e_Item_State state, std::string list_name,
                                      std::function<void()> close);
};
