#pragma once

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

// A shop stand in the middle of a level: stepping on it opens the in-level shop once.
class Stomp_Shop_Trigger : public Component
{
public:
    std::string Shop_Title;
    std::vector<std::string> Item_Names;
    // Wear slots (Shop_Item::e_Shop_Toggle_Group numbers) the random pick is limited to.
    std::vector<int> Random_Filter;
    bool Auto_Hide = true;
    std::string Sound_FX;

    static void Reflect(Reflector& r);

    void Stepped_On();
};
