#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Button;
class Spooky_Button;
class Left_Destinations_Bubble;

// The in-level screen: balances, shop button, seasonal button, destinations bubble.
class Game_Screen : public Component
{
public:
    Ref<Button> Shop_Button;
    Ref<::Spooky_Button> Spooky_Button;
    Ref<::Left_Destinations_Bubble> Left_Destinations_Bubble;

    static void Reflect(Reflector& r);

    void Show();
    void Hide();
    // Shows both balances again; counted until the balance texts land.
    void Update_Screen() { ++Update_Count; }

    int Update_Count = 0;
};
