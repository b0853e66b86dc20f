#include "gameplay/Game_Screen.h"

#include "gameplay/Left_Destinations_Bubble.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Button.h"
#include "shop/Spooky_Button.h"

void Game_Screen::Reflect(Reflector& r)
{
    r.Field("Shop_Button", &Game_Screen::Shop_Button);
    r.Field("Spooky_Button", &Game_Screen::Spooky_Button);
    r.Field("Left_Destinations_Bubble", &Game_Screen::Left_Destinations_Bubble);
    r.Method("Show", &Game_Screen::Show);
    r.Method("Hide", &Game_Screen::Hide);
    r.Method("Update_Screen", &Game_Screen::Update_Screen);
}
STOMP_REGISTER_COMPONENT(Game_Screen);

void Game_Screen::Show()
{
    Object().Set_Active(true);
}

void Game_Screen::Hide()
{
    Object().Set_Active(false);
}
