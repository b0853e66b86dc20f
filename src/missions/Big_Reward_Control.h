#pragma once

#include <string>

#include "platform/scene/Component.h"

// The big-reward missions. Until they land the save record is kept as it was given.
class Big_Reward_Control : public Component
{
public:
    static void Reflect(Reflector& r) {}

    std::string Get_Save_Data() const { return Save_Data; }
    void Set_Save_Data(const std::string& data_str) { Save_Data = data_str; }

private:
    std::string Save_Data;
};
