/*
 * Registers Level_List and exposes its Levels to reflection by name.
 */
#include "progression/Level_List.h"

#include "platform/reflect/Reflection.h"

void Level_List::Reflect(Reflector& r)
{
    r.Field("Levels", &Level_List::Levels);
}
STOMP_REGISTER_COMPONENT(Level_List);
