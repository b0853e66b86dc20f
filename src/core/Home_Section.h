#pragma once

#include "core/Section.h"

// Passes straight on to the game: there is no menu between levels.
class Home_Section : public Section
{
public:
    static void Reflect(Reflector& r);

    void Start_Section() override;
    void End_Section() override;
    void On_Play_Clicked();
};
