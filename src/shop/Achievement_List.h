#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "shop/Unlock_Info.h"

// One complete set of level unlocks, in order.
class Achievement_List : public Component
{
public:
    std::vector<Unlock_Info> Achievements;

    static void Reflect(Reflector& r) { r.Field("Achievements", &Achievement_List::Achievements); }
};
