#pragma once

#include "platform/math/Colour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Game_Object;
class Text;

// The shop screen's panel with the unlock-with-coins, unlock-with-video and earn-coins buttons.
class Unlock_Buttons_v02 : public Component
{
public:
    Ref<Game_Object> Buttons_Group;
    Ref<Text> Earn_Coins_Text;
    Ref<Game_Object> Play_More_Group;
    Ref<Text> Coins_Only_Text;
    Ref<Text> Coins_Only_Text_2;
    // Greyed while the wallet holds less than its cost; it still takes the tap, to refuse it.
    Ref<::Button> Coins_Only_Button;
    Colour Unaffordable_Colour{0.55f, 0.55f, 0.55f, 1.0f};

    static void Reflect(Reflector& r);

    void Show_Buttons(int coins_only, int earn_coins_with_rv);
    void Show_Play_More();
};
