/*
 * Walks from an object up through its parents until it meets the marker, so one marker covers a
 * whole subtree.
 */
#include "platform/render/Static_Scenery.h"

#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"

STOMP_REGISTER_COMPONENT(Static_Scenery);

void Static_Scenery::Reflect(Reflector&) {}

bool Static_Scenery::Is_Static(const Game_Object& object)
{
    for (const Game_Object* o = &object; o; o = o->Parent())
        if (o->Get_Component<Static_Scenery>())
            return true;
    return false;
}
