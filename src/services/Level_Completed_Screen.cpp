#include "services/Level_Completed_Screen.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

void Level_Completed_Screen::Reflect(Reflector& r)
{
    r.Method("Hide", &Level_Completed_Screen::Hide);
    r.Method("Next_Clicked", &Level_Completed_Screen::Next_Clicked);
}
STOMP_REGISTER_COMPONENT(Level_Completed_Screen);

void Level_Completed_Screen::Show(std::function<void()> next_callback)
{
    Next_Callback = std::move(next_callback);
    Object().Set_Active(true);
}

void Level_Completed_Screen::Hide()
{
    Object().Set_Active(false);
}

void Level_Completed_Screen::Next_Clicked()
{
    // A copy: the callback closes this screen and may show it again.
    if (auto callback = Next_Callback)
        callback();
}
