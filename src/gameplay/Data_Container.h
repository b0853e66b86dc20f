#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

// Keeps a renderer's own materials while the fever paints it gold, so they can be put back.
class Data_Container : public Component
{
public:
    std::vector<std::string> Original_Materials;

    static void Reflect(Reflector& r);
};
