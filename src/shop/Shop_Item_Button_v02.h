#pragma once

#include "platform/scene/Ref.h"
#include "shop/Shop_Item_Button.h"

class Game_Object;
class Image;

// One item of the tiered shop's lists: its icon and a view for worn, owned or locked.
class Shop_Item_Button_v02 : public Shop_Item_Button
{
public:
    Ref<Game_Object> In_Use_View;
    Ref<Game_Object> Owned_View;
    Ref<Game_Object> Locked_View;
    Ref<Image> Shine;
    Ref<Image> Item_Icon;
    Ref<Image> Locked_Item_Icon;

    static void Reflect(Reflector& r);

    void Update_Button() override;
    void Click_Button();
    ::Shop_Item* Get_Shop_Item() const { return Shop_Item.Get(); }
    void Highlight_Button();
};
