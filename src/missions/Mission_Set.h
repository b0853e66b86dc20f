#pragma once

#include <string>
#include <vector>

#include "platform/scene/Ref.h"

class Daily_Mission;
class Game_Object;

// What the daily and the big-reward controls do alike with their mission lists: find the
// missions under a list root, pick and start the active ones, pay the finished ones, and read
// and write the save record.
class Mission_Set
{
public:
    Mission_Set() = delete;

    using Missions = std::vector<Ref<Daily_Mission>>;

    // Every active mission under root (root itself included), in scene-tree order.
    static Missions Collect(const Game_Object* root);
    // The first mission with this name, or null.
    static Daily_Mission* Find(const Missions& missions, const std::string& name);
    // Every name finds exactly one mission: the (name, mission) pairs with equal names are as
    // many as the names.
    static bool Is_Names_Valid(const std::vector<std::string>& names, const Missions& missions);
    // Claims every mission in list order; only the Completed ones pay.
    static void Claim_Completed(const Missions& missions);
    // Resets every Active mission and names the first count Waiting ones, in list order.
    static std::vector<std::string> Reset_And_Pick(const Missions& missions, int count);
    // Starts the named missions (first of each name) and returns them in the names' order.
    static Missions Init_Named(const std::vector<std::string>& names, const Missions& missions);

    static std::string Get_Save_Data(const Missions& missions, const std::vector<std::string>& active_names,
                                     int start_time);
    // Copies progress and state into the missions of the record found by name, and the stored
    // active names into active_names. False, changing nothing, for empty or unreadable text.
    static bool Set_Save_Data(const std::string& data_str, const char* source, const Missions& missions,
                              std::vector<std::string>& active_names, int& start_time);
};
