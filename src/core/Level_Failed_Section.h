#pragma once

#include "core/Section.h"

// The level failed screen: give up (the same level again) or revive for a rewarded video.
class Level_Failed_Section : public Section
{
public:
    static void Reflect(Reflector& r);

    void Start_Section() override;
    void End_Section() override;
    void Next_Clicked();
    void Revive_Clicked();
    void RV_Watched();

private:
    // A video that finishes after the player gave up must not revive a level being reloaded.
    bool Active = false;
};
