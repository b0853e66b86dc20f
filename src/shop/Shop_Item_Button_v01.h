#pragma once

#include "platform/scene/Ref.h"
#include "shop/Shop_Item_Button.h"

class Game_Object;
class Image;
class Text;

// One item of the simple shop: a view per state, the icon, the price and the unlock level.
class Shop_Item_Button_v01 : public Shop_Item_Button
{
public:
    Ref<Game_Object> In_Use_View;
    Ref<Game_Object> Owned_View;
    Ref<Game_Object> Buyable_View;
    Ref<Game_Object> Buy_Confirm_Bg;
    Ref<Game_Object> Watch_Ads_View;
    Ref<Game_Object> Locked_View;
    Ref<Image> Item_Icon;
    Ref<Text> Item_Price;
    Ref<Text> Unlock_Level;

    static void Reflect(Reflector& r);

    void Update_Button() override;
    void Click_Button();
};
