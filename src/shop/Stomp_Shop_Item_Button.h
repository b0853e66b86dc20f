#pragma once

#include <string>

#include "platform/scene/Ref.h"
#include "shop/Shop_Item_Button.h"

class Game_Object;
class Image;
class Raw_Image;
class Text;
class Video_Player;

// One offer of the in-level shop: the item's video preview (or its icon) and its terms.
class Stomp_Shop_Item_Button : public Shop_Item_Button
{
public:
    Ref<Game_Object> Owned_View;
    Ref<Game_Object> Buyable_View;
    Ref<Game_Object> Watch_Ads_View;
    Ref<Image> Item_Icon;
    Ref<Raw_Image> Item_Video;
    Ref<Video_Player> Item_Video_Player;
    std::string Render_Texture; // made once per button, released with it
    Ref<Text> Item_Price;

    static void Reflect(Reflector& r);

    void On_Destroy() override;

    void Update_Button() override;
    void Click_Button();
};
