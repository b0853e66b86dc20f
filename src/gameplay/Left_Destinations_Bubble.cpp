/*
 * Writes the number of remaining destinations into the bubble and shows it, or hides the bubble
 * when there is no game control or a bonus list is current.
 */
#include "gameplay/Left_Destinations_Bubble.h"

#include <string>

#include "core/GDG.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Text.h"
#include "progression/Bonus_Levels_Control.h"
#include "progression/Game_Control.h"

void Left_Destinations_Bubble::Reflect(Reflector& r)
{
    r.Field("Destinations_Text", &Left_Destinations_Bubble::Destinations_Text);
    r.Method("Show_Bubble", &Left_Destinations_Bubble::Show_Bubble);
}
STOMP_REGISTER_COMPONENT(Left_Destinations_Bubble);

void Left_Destinations_Bubble::Show_Bubble()
{
    const Game_Control* game = GDG::Game_Control.Get();
    // On a trip the bubble would count the city being visited.
    if (!game || game->Current_Bonus_Level_List_Index != -1)
    {
        Object().Set_Active(false);
        return;
    }
    const Bonus_Levels_Control* bonus = game->Bonus_Levels_Control.Get();
    // Without a bonus control the count is 0, and the bubble still appears, reading "0 cities to
    // go!".
    const int left = bonus ? bonus->Get_Left_Destinations_Count() : 0;
    if (Destinations_Text)
        Destinations_Text->Set_Text(std::to_string(left) + " cities to go!");
    // Also undoes the hiding done by an earlier call made during a trip.
    Object().Set_Active(true);
}
