#pragma once

#include <string>

#include "platform/scene/Component.h"

// The shop catalogue. Until the item states land it keeps its save record as it was given,
// so a save never wipes the player's items.
class Shop_Control : public Component
{
public:
    static void Reflect(Reflector& r) {}

    std::string Get_Save_Data() const { return Save_Data; }
    void Set_Save_Data(const std::string& data_str) { Save_Data = data_str; }

private:
    std::string Save_Data;
};
