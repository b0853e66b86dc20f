#include "gameplay/Wear_Item.h"

#include <algorithm>

#include "platform/scene/Game_Object.h"

void Wear_Item::Reflect(Reflector& r)
{
    r.Field("Wear_Placements", &Wear_Item::Wear_Placements)
        .Method("Show_Item", &Wear_Item::Show_Item)
        .Method("Hide_Item", &Wear_Item::Hide_Item);
}
STOMP_REGISTER_COMPONENT(Wear_Item);

void Wear_Item::Show_Item()
{
    Object().Set_Active(true);
}

void Wear_Item::Hide_Item()
{
    Object().Set_Active(false);
}

// The piece's own flag: the shop's preview answers for its outfit while the shop is closed too.
bool Wear_Item::Is_Shown() const
{
    return Object().Active_Self();
}

bool Wear_Item::Covers(e_Wear_Placement placement) const
{
    return std::find(Wear_Placements.begin(), Wear_Placements.end(), placement) != Wear_Placements.end();
}
