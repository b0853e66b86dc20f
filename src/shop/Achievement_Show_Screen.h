#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shop/Unlock_Info.h"

class Delay_Show_Element;
class Game_Object;
class Image;
class Shop_Item;
class Text;

// The unlock screen: the released items one after another, each taken as its state allows:
// for a video (which may be skipped), for free, or bought with coins.
class Achievement_Show_Screen : public Component
{
public:
    Ref<Image> Item_Image;
    Ref<Game_Object> RV_Claim_Buttons;
    Ref<Delay_Show_Element> RV_Skip_Button;
    Ref<Game_Object> Free_Claim_Buttons;
    Ref<Game_Object> Buy_Now_Buttons;
    Ref<Text> Info_Text;
    static constexpr float Click_Interval = 5.0f;
    float Click_Countdown = 0.0f;
    std::function<void()> Screen_Show_Complete_Callback;
    std::vector<Unlock_Info> Unlocked_Items;
    int Current_Item_Index = 0;
    Ref<::Shop_Item> Unlocked_Shop_Item;

    static void Reflect(Reflector& r);

    void Update() override;

    void Show_Screen(std::vector<Unlock_Info> unlocked_items,
                     std::function<void()> screen_show_complete_callback);
    void Hide_Screen();
    void Watch_Ad_Clicked();
    void Skip_Clicked();
    void Claim_Clicked();
    void Buy_Now_Clicked();

private:
    void Show_Unlock_Item();
    void Item_Show_Complete();
    std::function<void()> Next_After(void (*sound)());
};
