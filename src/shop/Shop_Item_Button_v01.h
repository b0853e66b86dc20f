#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;
class Image;
class Shop_Item;
class Text;

// One item of the simple shop: a view per state, the icon, the price and the unlock level.
class Shop_Item_Button_v01 : public Component
{
public:
    Ref<::Shop_Item> Shop_Item;
    Ref<Game_Object> In_Use_View;
    Ref<Game_Object> Owned_View;
    Ref<Game_Object> Buyable_View;
    Ref<Game_Object> Buy_Confirm_Bg;
    Ref<Game_Object> Watch_Ads_View;
    Ref<Game_Object> Locked_View;
    Ref<Image> Item_Icon;
    Ref<Text> Item_Price;
    Ref<Text> Unlock_Level;
    static constexpr float Click_Interval = 5.0f;
    float Click_Countdown = 0.0f;
    std::function<void(::Shop_Item*)> Click_Callback;

    static void Reflect(Reflector& r);

    void Update() override;

    void Init_Button(::Shop_Item* item, std::function<void(::Shop_Item*)> click_callback);
    void Update_Button();
    void Click_Button();
};
