#pragma once

#include <string>
#include <vector>

#include "missions/Daily_Mission_Data.h"

// The save record of a mission list ("Daily_Mission_Data", and "Big_Reward_Data" with a start
// time of 0): every mission of the list, the active names and the start of the period.
struct Daily_Mission_Control_Data
{
    std::vector<Daily_Mission_Data> Missions;
    std::vector<std::string> Active_Mission_Names;
    int Mission_Start_Time = 0;
};
