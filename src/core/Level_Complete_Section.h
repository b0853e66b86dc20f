#pragma once

#include "core/Section.h"

// The level completed screen, until the player continues.
class Level_Complete_Section : public Section
{
public:
    static void Reflect(Reflector& r);

    void Start_Section() override;
    void End_Section() override;
    void Next_Clicked();
    void SkipLevel() { Next_Clicked(); }

private:
    // A second tap (or a late callback) must not finish the level twice.
    bool Active = false;
};
