#pragma once

#include "core/Section.h"

// Start-up: covers the screen, gives the services a moment, loads the save, then moves on.
class Loader_Section : public Section
{
public:
    static void Reflect(Reflector& r);

    void Start_Section() override;
    void End_Section() override;

private:
    void Start_Up();
    Routine Leave_Loader();
};
