#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Text;
class Game_Object;
class Horizontal_Layout_Group;
class Action_Words;
class Progress_Bar;
class Spooky_Button;
class Left_Destinations_Bubble;
class Coin_Popups;

// The overlay of a level being played: balances, fever meter and badge, praise words,
// destinations bubble, shop and seasonal buttons, and the start button.
class Game_Screen : public Component
{
public:
    Ref<Text> Coins_Indicator;
    Ref<Text> Tickets_Indicator;
    Ref<Horizontal_Layout_Group> Coins_Indicator_Group;
    Ref<Horizontal_Layout_Group> Tickets_Indicator_Group;
    Ref<Game_Object> Tap_To_Start_Button;
    Ref<::Action_Words> Action_Words;
    Ref<Progress_Bar> Fever_Progress_Bar;
    Ref<Game_Object> Fever_Mode_Indicator;
    Ref<::Spooky_Button> Spooky_Button;
    Ref<::Left_Destinations_Bubble> Left_Destinations_Bubble;
    // The "+N" and the coins that fly to the counter on a paying crush.
    Ref<::Coin_Popups> Coin_Popups;
    Ref<Button> Shop_Button;
    std::vector<Ref<Game_Object>> UI_elements_to_hide;
    std::function<void()> Tap_To_Start_Clicked_Callback;

    // Balance refreshes so far: tools and tests see that a wallet change reached the screen.
    int Update_Count = 0;

    static void Reflect(Reflector& r);

    void Show();
    void Hide();
    void Update_Screen();
    void Show_Start_Button(std::function<void()> tap_to_start_clicked);
    void Hide_Start_Button();
    void Start_Button_Clicked();
    void PopUp_GotIt_Button(Game_Object* popUpObject);

private:
    Routine Start_Audio_Ad_Routine();
};
