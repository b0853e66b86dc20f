#pragma once

#include <optional>

#include "platform/ui/Rect.h"

class Game_Object;

// What a player sees of an object, as scenario dumps report it: whether it is active, whether
// it is drawn this frame, and where an interface object sits on the screen.
class Scenario_View
{
public:
    // The object and every parent active.
    static bool Is_Active(const Game_Object* object);
    // Active, every canvas group above it at an alpha above 0, and its rectangle (an interface
    // object) or the box of one of its renderers (a scene object) at least partly on screen.
    static bool Is_Visible(const Game_Object& object);
    // The interface object's rectangle as fractions of the screen, origin at the top left, y
    // down: x, y the top-left corner. Empty for an object without a rectangle.
    static std::optional<Rect> Screen_Fractions(const Game_Object& object);
};
