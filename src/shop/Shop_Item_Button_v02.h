#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;
class Image;
class Shop_Item;

// One item of the tiered shop's lists: its icon and a view for worn, owned or locked.
class Shop_Item_Button_v02 : public Component
{
public:
    Ref<::Shop_Item> Shop_Item;
    Ref<Game_Object> In_Use_View;
    Ref<Game_Object> Owned_View;
    Ref<Game_Object> Locked_View;
    Ref<Image> Shine;
    Ref<Image> Item_Icon;
    Ref<Image> Locked_Item_Icon;
    static constexpr float Click_Interval = 5.0f;
    float Click_Countdown = 0.0f;
    std::function<void(::Shop_Item*)> Click_Callback;

    static void Reflect(Reflector& r);

    void Update() override;

    void Init_Button(::Shop_Item* item, std::function<void(::Shop_Item*)> click_callback);
    void Update_Button();
    void Click_Button();
    ::Shop_Item* Get_Shop_Item() const { return Shop_Item.Get(); }
    void Highlight_Button();
};
