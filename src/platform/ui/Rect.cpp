/*
 * Exposes the rectangle's corner and size to reflection by name.
 */
#include "platform/ui/Rect.h"

#include "platform/reflect/Reflection.h"

void Rect::Reflect(Reflector& r)
{
    r.Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width).Field("height", &Rect::height);
}
