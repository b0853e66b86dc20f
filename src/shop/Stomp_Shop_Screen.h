#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

// The in-level shop screen.
class Stomp_Shop_Screen : public Component
{
public:
    static void Reflect(Reflector& r) {}

    // random_filter holds Shop_Item::e_Shop_Toggle_Group numbers.
    void Show(const std::vector<std::string>& item_names, const std::string& shop_title, bool auto_hide,
              const std::vector<int>& random_filter)
    {
    }
};
