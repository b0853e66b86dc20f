#pragma once

#include "platform/scene/Component.h"

// Marks an object and everything below it as scenery that never moves, is never crushed and
// has no physics body: buildings, street lights, the ground. The renderer may merge such a
// subtree into a few meshes when the level loads; nothing in it may be changed at run time.
class Static_Scenery : public Component
{
public:
    static void Reflect(Reflector& r);

    // True when the object or one of its ancestors carries the marker.
    static bool Is_Static(const Game_Object& object);
};
