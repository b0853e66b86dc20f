#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Shows one of the level's finish layouts and hides the others.
class Level_Finish_Configurator : public Component
{
public:
    std::vector<Ref<Game_Object>> Finish_Sets;

    static void Reflect(Reflector& r);
    void Start() override;

    void Activate_Finish_Type(int finish_type);
};
