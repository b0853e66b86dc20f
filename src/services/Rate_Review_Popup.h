#pragma once

#include "platform/scene/Component.h"

// Asks for a store rating at fixed levels; Rating_Complete ends that for good.
class Rate_Review_Popup : public Component
{
public:
    int Rating_Complete = 0;

    static void Reflect(Reflector& r);

    void Level_Started() {}
    void Set_Save_Data(int rating_complete) { Rating_Complete = rating_complete; }
};
