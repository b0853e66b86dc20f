/*
 * Answers the back key by pressing a button inside the frontmost window that offers one.
 * Close_Topmost walks the children of the scene root named "UI" from last to first and keeps the
 * active ones that Is_Window recognises by name. It clicks the button that Close_Button_Of picks
 * and stops there, so one call closes at most one window.
 */
#include "app/Back_Button.h"

#include <string_view>

#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

namespace
{
bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

Button* Close_Button_Of(Game_Object& window)
{
    // The first button in the returned order wins, not the first word in the list below.
    for (Button* b : window.Get_Components_In_Children<Button>(false))
    {
        const std::string& n = b->Object().Name();
        // The back key is no tap under a thumb: a window still opening closes too.
        if (b->Looks_Interactable() &&
            (Contains(n, "Close") || Contains(n, "GotIt") || Contains(n, "Got_It") || Contains(n, "Back") ||
             Contains(n, "Later") || Contains(n, "No_Thanks") || Contains(n, "Retry") ||
             Contains(n, "Continue")))
            return b;
    }
    return nullptr;
}
} // namespace

bool Back_Button::Is_Window(const Game_Object& o)
{
    const std::string& n = o.Name();
    return Contains(n, "Popup") || Contains(n, "PopUp") || Contains(n, "Shop_Screen") ||
           Contains(n, "Bonus_Level_Screen") || Contains(n, "Level_Completed_Screen") ||
           Contains(n, "Level_Failed_Screen") || Contains(n, "Achievement_Show_Screen");
}

bool Back_Button::Close_Topmost(Engine& engine)
{
    Scene* main = engine.Main_Scene();
    Game_Object* ui = main ? main->Find_Root("UI") : nullptr;
    if (!ui)
        return false;
    // Later siblings draw on top.
    for (size_t i = ui->Child_Count(); i-- > 0;)
    {
        Game_Object* child = ui->Child(i);
        if (!child->Active_In_Hierarchy() || !Is_Window(*child))
            continue;
        // A window without a usable button is passed over, and the search goes on to the one
        // beneath it.
        if (Button* close = Close_Button_Of(*child))
        {
            close->Click();
            return true;
        }
    }
    return false;
}
