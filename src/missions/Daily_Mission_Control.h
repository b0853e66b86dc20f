#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Big_Reward_Control;

// The daily missions. For now the start-up steps and the save record, kept as it was given.
class Daily_Mission_Control : public Component
{
public:
    Ref<::Big_Reward_Control> Big_Reward_Control;

    static void Reflect(Reflector& r);

    void Pre_Init() {}
    void Init() {}
    void Travelled(const std::string& list_name) {}
    void Gold_Collected(int amount) {}
    void Crushed(const std::string& obj_name) {}
    void Walked(float distance) {}
    void Fevered() {}
    void Failed() {}
    std::string Get_Save_Data() const { return Save_Data; }
    void Set_Save_Data(const std::string& data_str) { Save_Data = data_str; }

private:
    std::string Save_Data;
};
