#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;

// Shows scene objects only for the content variants ("t11_level_list") listed in Cohorts;
// with no Objects, its own object.
class Show_On_Cohort : public Component
{
public:
    std::vector<int> Cohorts;
    std::vector<Ref<Game_Object>> Objects;

    static void Reflect(Reflector& r);

    void Awake() override;
    void Start() override;
    void On_Destroy() override;

    void Remote_Config_Changed();
    void Update_State();
};
