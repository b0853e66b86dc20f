#pragma once

#include "platform/scene/Ref.h"
#include "shop/Shop_Item_Screen.h"

class Game_Object;
class Scroll_Rect;

// The simple shop: one scrolling row with a button per item of the whole catalogue, each
// acting on its item directly (video, buy, put on, take off).
class Shop_Screen_v01 : public Shop_Item_Screen
{
public:
    Ref<::Scroll_Rect> Scroll_Rect;
    Ref<Game_Object> Character_View_Setup;

    static void Reflect(Reflector& r);

    void Show();
    void Hide();

protected:
    void Play_Click_Sound(Shop_Item::e_Item_State before) override;
};
