#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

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

    static void Reflect(Reflector& r);

    void Show_Buttons(int coins_only, int earn_coins_with_rv);
    void Show_Play_More();
};
