#pragma once

#include "core/Section.h"

// Shows the items unlocked by the level reached, then finishes the level.
class Achievement_Unlock_Section : public Section
{
public:
    static void Reflect(Reflector& r);

    void Start_Section() override;
    void End_Section() override {}
    void Unlock_Show_Complete();

private:
    // The unlock display calls back once; a second call must not move the level on again.
    bool Active = false;
};
