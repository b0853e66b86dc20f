/*
 * Makes the four padding sides reachable through reflection, each under its own member name.
 */
#include "platform/ui/Rect_Offset.h"

#include "platform/reflect/Reflection.h"

void Rect_Offset::Reflect(Reflector& r)
{
    r.Field("Left", &Rect_Offset::Left)
        .Field("Right", &Rect_Offset::Right)
        .Field("Top", &Rect_Offset::Top)
        .Field("Bottom", &Rect_Offset::Bottom);
}
