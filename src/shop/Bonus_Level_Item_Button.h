#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Game_Object;
class Bonus_Level_List;
class Text;
class Image;

// One city on the travel screen: its name, picture, ticket price and the view of its state.
class Bonus_Level_Item_Button : public Component
{
public:
    static constexpr float Click_Interval = 5.0f;

    Ref<::Bonus_Level_List> Bonus_Level_List;
    Ref<Game_Object> Owned_View;
    Ref<Game_Object> Buyable_View;
    Ref<Game_Object> Watch_Ads_View;
    Ref<Game_Object> Coming_Soon;
    Ref<Text> Item_Title;
    Ref<Image> Item_Icon;
    Ref<Text> Item_Price;
    // "3 LEVELS": how long the trip is.
    Ref<Text> Item_Levels;
    float Click_Countdown = 0.0f;
    std::function<void(::Bonus_Level_List*)> Click_Callback;

    static void Reflect(Reflector& r);

    void Update() override;

    void Init(::Bonus_Level_List* list, std::function<void(::Bonus_Level_List*)> click_callback);
    void Update_Button();
    void Click_Button();
};
