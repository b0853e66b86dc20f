#pragma once

#include <string>

#include "core/Section.h"

// A level being played: loads it, makes it playable, and hands its end to the next section.
class Game_Section : public Section
{
public:
    static void Reflect(Reflector& r);

    void Start_Section() override;
    void End_Section() override;

    void On_Level_Ready();
    void On_Level_Completed();
    void On_Level_Failed();
    void Start_Bonus_Level_List(std::string list_name);

    // Development aids: the index is used as it is (no shuffle, no save).
    void Load_Next_Level();
    void Load_Level(int IndexLevel);
    void Load_Prev_Level();

private:
    Routine Level_Start_Sequence();
};
