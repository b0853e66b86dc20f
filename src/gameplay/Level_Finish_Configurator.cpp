/*
 * Switches on one entry of Finish_Sets by its index and hides the rest; Start picks entry 0, and
 * the reflected method can pick another later.
 */
#include "gameplay/Level_Finish_Configurator.h"

#include <string>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log.h"

STOMP_REGISTER_COMPONENT(Level_Finish_Configurator);

void Level_Finish_Configurator::Reflect(Reflector& r)
{
    r.Field("Finish_Sets", &Level_Finish_Configurator::Finish_Sets)
        .Method("Activate_Finish_Type", &Level_Finish_Configurator::Activate_Finish_Type);
}

void Level_Finish_Configurator::Start()
{
    Activate_Finish_Type(0);
}

void Level_Finish_Configurator::Activate_Finish_Type(int finish_type)
{
    Log::Info("Level_Finish_Configurator: Remote config finish type: " + std::to_string(finish_type));
    // An unknown layout keeps the finish as the level was built.
    if (finish_type < 0 || finish_type >= static_cast<int>(Finish_Sets.size()))
        return;
    // Everything is hidden first and the choice shown last, so an object listed twice still ends
    // up visible. With three sets, 0 to 2 get this far.
    for (auto& set : Finish_Sets)
        if (set)
            set->Set_Active(false);
    if (Game_Object* chosen = Finish_Sets[static_cast<size_t>(finish_type)].Get())
        chosen->Set_Active(true);
}
