#pragma once

#include <string>

#include "platform/reflect/Reflection.h"

class Shop_Item;

// One level unlock: the item it releases and the level index from which it is due. A name that
// matches no catalogue item releases a random item instead.
struct Unlock_Info
{
    std::string Shop_Item_Name;
    int Unlock_Level = 0;

    static void Reflect(Reflector& r)
    {
        r.Field("Shop_Item_Name", &Unlock_Info::Shop_Item_Name)
            .Field("Unlock_Level", &Unlock_Info::Unlock_Level);
    }
    // The catalogue item of that name, or none.
    ::Shop_Item* Shop_Item() const;
};
