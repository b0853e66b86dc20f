#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "shop/Shop_Item.h"

// A shop stand in the middle of a level: stepping on it opens the in-level shop once.
class Stomp_Shop_Trigger : public Component
{
public:
    std::string Shop_Title;
    std::vector<std::string> Item_Names;
    // Wear slots the random replacements of owned items are drawn from.
    std::vector<Shop_Item::e_Shop_Toggle_Group> Random_Filter;
    bool Auto_Hide = true;
    std::string Sound_FX;

    static void Reflect(Reflector& r);

    void Stepped_On();
};
