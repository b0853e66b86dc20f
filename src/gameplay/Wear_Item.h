#pragma once

#include <vector>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"

// Body placement of a wearable piece; the same numbers as Shop_Item::e_Shop_Toggle_Group.
enum class e_Wear_Placement
{
    Hair,
    Upper_Wear,
    Lower_Wear,
    Shoes,
    Tatoo,
    Foot_FX,
    Glasses
};
STOMP_REFLECT_ENUM(e_Wear_Placement, Hair, Upper_Wear, Lower_Wear, Shoes, Tatoo, Foot_FX, Glasses);

// One wearable piece of a character model; its object's name is the shop item it belongs to.
// Several pieces may bear one name (a pair of shoes); they show and hide together.
class Wear_Item : public Component
{
public:
    std::vector<e_Wear_Placement> Wear_Placements;

    static void Reflect(Reflector& r);

    void Show_Item();
    void Hide_Item();
    bool Is_Shown() const;
    bool Covers(e_Wear_Placement placement) const;
};
