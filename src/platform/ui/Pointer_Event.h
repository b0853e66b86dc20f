#pragma once

#include "platform/math/Vec2.h"

// One pointer event as the interface handlers see it. Positions are screen pixels, origin
// bottom-left, y up. Transient: read it inside the handler, do not keep it.
struct Pointer_Event
{
    int Pointer_Id = 0;
    Vec2 Position;
    Vec2 Press_Position;
    // Drag events: movement since the previous drag event (the first one since the press).
    Vec2 Delta;
};
