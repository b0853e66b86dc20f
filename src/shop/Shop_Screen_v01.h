#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;
class Rect_Transform;
class Scroll_Rect;
class Shop_Item;

// The simple shop: one scrolling row with a button per item of the whole catalogue, each
// acting on its item directly (video, buy, put on, take off).
class Shop_Screen_v01 : public Component
{
public:
    Ref<Game_Object> Item_Button_Template;
    Ref<::Scroll_Rect> Scroll_Rect;
    Ref<Rect_Transform> Shop_Menu_Content;
    Ref<Game_Object> Character_View_Setup;

    static void Reflect(Reflector& r);

    void Show();
    void Hide();
    void Button_Clicked(Shop_Item* item);

private:
    void Update_All_Buttons();
};
