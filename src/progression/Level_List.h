#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

// One alternative order of the regular levels, by scene name.
class Level_List : public Component
{
public:
    std::vector<std::string> Levels;

    static void Reflect(Reflector& r);
};
