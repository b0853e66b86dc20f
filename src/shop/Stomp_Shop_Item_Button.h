#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;
class Image;
class Raw_Image;
class Shop_Item;
class Text;
class Video_Player;

// One offer of the in-level shop: the item's video preview (or its icon) and its terms.
class Stomp_Shop_Item_Button : public Component
{
public:
    Ref<::Shop_Item> Shop_Item;
    Ref<Game_Object> Owned_View;
    Ref<Game_Object> Buyable_View;
    Ref<Game_Object> Watch_Ads_View;
    Ref<Image> Item_Icon;
    Ref<Raw_Image> Item_Video;
    Ref<Video_Player> Item_Video_Player;
    std::string Render_Texture; // made once per button, released with it
    Ref<Text> Item_Price;
    static constexpr float Click_Interval = 5.0f;
    float Click_Countdown = 0.0f;
    std::function<void(::Shop_Item*)> Click_Callback;

    static void Reflect(Reflector& r);

    void Update() override;
    void On_Destroy() override;

    void Init_Button(::Shop_Item* item, std::function<void(::Shop_Item*)> click_callback);
    void Update_Button();
    void Click_Button();
};
