#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shop/Shop_Item.h"

class Game_Object;
class Rect_Transform;

// A shop window whose buttons each act on their item directly (the simple shop, the in-level
// shop): buttons copied from a template into one content object, a click handed to the item's
// own rules, then the sound and analytics of what the item was, and every button refreshed.
class Shop_Item_Screen : public Component
{
public:
    Ref<Game_Object> Item_Button_Template;
    Ref<Rect_Transform> Shop_Menu_Content;

    void Button_Clicked(Shop_Item* item);

protected:
    // A button for item from the template under the content, shown; null without either.
    Game_Object* Add_Item_Button(Shop_Item* item);
    void Update_All_Buttons();
    // Closing: the buttons go, the game is saved, a click sounds.
    void Clear_And_Save();

    // After the item's rules ran for a click on an item that was in state `before`.
    virtual void Play_Click_Sound(Shop_Item::e_Item_State before) = 0;
    virtual void After_Item_Click() {}
};
