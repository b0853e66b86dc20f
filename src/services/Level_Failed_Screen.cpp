#include "services/Level_Failed_Screen.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "services/Delay_Show_Element.h"

void Level_Failed_Screen::Reflect(Reflector& r)
{
    r.Field("Retry_Button", &Level_Failed_Screen::Retry_Button);
    r.Method("Hide", &Level_Failed_Screen::Hide);
    r.Method("Next_Clicked", &Level_Failed_Screen::Next_Clicked);
    r.Method("Revive_Clicked", &Level_Failed_Screen::Revive_Clicked);
}
STOMP_REGISTER_COMPONENT(Level_Failed_Screen);

void Level_Failed_Screen::Show(std::function<void()> next_callback, std::function<void()> revive_callback)
{
    Next_Callback = std::move(next_callback);
    Revive_Callback = std::move(revive_callback);
    Object().Set_Active(true);
    if (Delay_Show_Element* retry = Retry_Button.Get())
        retry->Show_Element(Retry_Delay);
}

void Level_Failed_Screen::Hide()
{
    Object().Set_Active(false);
}

// Copies: each callback closes this screen and may show it again.
void Level_Failed_Screen::Next_Clicked()
{
    if (auto callback = Next_Callback)
        callback();
}

void Level_Failed_Screen::Revive_Clicked()
{
    if (auto callback = Revive_Callback)
        callback();
}
