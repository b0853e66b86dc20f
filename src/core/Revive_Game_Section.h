#pragma once

#include "core/Section.h"

// Resumes the same level with a new player after a watched revive video.
class Revive_Game_Section : public Section
{
public:
    static void Reflect(Reflector& r);

    void Start_Section() override;
    void End_Section() override;
    void Revive();
    void On_Level_Completed();
    void On_Level_Failed();
};
