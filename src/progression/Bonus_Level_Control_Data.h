#pragma once

#include <vector>

#include "progression/Bonus_Level_List_Data.h"

// The save record of the bonus level lists ("Bonus_Levels_Control_Data").
struct Bonus_Level_Control_Data
{
    std::vector<Bonus_Level_List_Data> Level_List;
};
