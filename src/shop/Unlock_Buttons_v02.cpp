/*
 * Fills in the panel's prices and swaps its two groups: each of the two show methods turns one
 * group on and the other off. The amounts come in as arguments, while the wallet is read from
 * Game_Control at the moment of showing. A later change of coins therefore recolours nothing until
 * Show_Buttons runs again.
 */
#include "shop/Unlock_Buttons_v02.h"

#include <string>

#include "core/GDG.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/Game_Control.h"

void Unlock_Buttons_v02::Reflect(Reflector& r)
{
    r.Field("Buttons_Group", &Unlock_Buttons_v02::Buttons_Group)
        .Field("Earn_Coins_Text", &Unlock_Buttons_v02::Earn_Coins_Text)
        .Field("Play_More_Group", &Unlock_Buttons_v02::Play_More_Group)
        .Field("Coins_Only_Text", &Unlock_Buttons_v02::Coins_Only_Text)
        .Field("Coins_Only_Text_2", &Unlock_Buttons_v02::Coins_Only_Text_2)
        .Field("Coins_Only_Button", &Unlock_Buttons_v02::Coins_Only_Button)
        .Field("Unaffordable_Colour", &Unlock_Buttons_v02::Unaffordable_Colour)
        .Method("Show_Buttons", &Unlock_Buttons_v02::Show_Buttons)
        .Method("Show_Play_More", &Unlock_Buttons_v02::Show_Play_More);
}
STOMP_REGISTER_COMPONENT(Unlock_Buttons_v02);

void Unlock_Buttons_v02::Show_Buttons(int coins_only, int earn_coins_with_rv)
{
    for (Text* t : {Coins_Only_Text.Get(), Coins_Only_Text_2.Get()})
        if (t)
            t->Set_Text(std::to_string(coins_only));
    if (Text* t = Earn_Coins_Text.Get())
        t->Set_Text("+" + std::to_string(earn_coins_with_rv));
    if (::Button* b = Coins_Only_Button.Get())
    {
        const Game_Control* game = GDG::Game_Control.Get();
        // Having exactly the price is enough: at a cost of 500, a wallet of 500 gives white and
        // 499 gives Unaffordable_Colour. With no Game_Control the item counts as unaffordable.
        const bool affordable = game && game->Coins >= coins_only;
        b->Normal_Colour = affordable ? Colour::White() : Unaffordable_Colour;
        // When unaffordable, the pressed colour equals the normal one, so a press brings no change
        // of tint.
        b->Pressed_Colour = affordable ? Colour{0.78f, 0.78f, 0.78f, 1.0f} : Unaffordable_Colour;
    }
    if (Game_Object* g = Buttons_Group.Get())
        g->Set_Active(true);
    if (Game_Object* g = Play_More_Group.Get())
        g->Set_Active(false);
}

void Unlock_Buttons_v02::Show_Play_More()
{
    if (Game_Object* g = Play_More_Group.Get())
        g->Set_Active(true);
    if (Game_Object* g = Buttons_Group.Get())
        g->Set_Active(false);
}
