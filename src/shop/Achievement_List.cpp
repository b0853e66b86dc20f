/*
 * Resolves an unlock entry to its shop item by name on each call, giving null without a shop.
 */
#include "shop/Achievement_List.h"

#include "core/GDG.h"
#include "shop/Shop_Control.h"

STOMP_REGISTER_COMPONENT(Achievement_List);

Shop_Item* Unlock_Info::Shop_Item() const
{
    const Shop_Control* shop = GDG::Shop_Control.Get();
    return shop ? shop->Get_Shop_Item_With_Name(Shop_Item_Name) : nullptr;
}
