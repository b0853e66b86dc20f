#pragma once

#include <string>
#include <vector>

// One mission in the save record: its name, its progress and its state (as an integer).
struct Daily_Mission_Data
{
    std::string Mission_Name;
    float Walked_Meters = 0.0f;
    int Crushed_Count = 0;
    int Fevered_Count = 0;
    int Traveled_Count = 0;
    std::vector<std::string> Visited_Cities;
    int Failed_Count = 0;
    int Gold_Collected_Count = 0;
    int Mission_Completed_Count = 0;
    int Weared_Count = 0;
    std::vector<std::string> Weared_Items;
    int State = 0;
};
