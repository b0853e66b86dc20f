/*
 * Supplies a box shape from Size and the absolute world scale: an edge of 2 at scale 3 gives a
 * half extent of 3.
 */
#include "platform/physics/Box_Collider.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Box_Collider);

void Box_Collider::Reflect(Reflector& r)
{
    Collider::Reflect(r);
    r.Field("Size", &Box_Collider::Size);
}

Collider_Shape Box_Collider::Shape() const
{
    Collider_Shape s;
    s.kind = Collider_Shape::Kind::Box;
    s.half_extents = Vec3::Scale(World_Scale(), Size) * 0.5f;
    return s;
}
