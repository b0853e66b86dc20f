#pragma once

#include <string>

// One bonus level list in the save record: its name and whether it is owned.
struct Bonus_Level_List_Data
{
    std::string Name;
    bool Unlocked = false;
};
