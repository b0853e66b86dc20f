/*
 * Turns the capsule's fields and its object's world scale into a world-size shape for the physics
 * world.
 */
#include "platform/physics/Capsule_Collider.h"

#include "platform/reflect/Reflection.h"

#include <algorithm>

STOMP_REGISTER_COMPONENT(Capsule_Collider);

void Capsule_Collider::Reflect(Reflector& r)
{
    Collider::Reflect(r);
    r.Field("Radius", &Capsule_Collider::Radius);
    r.Field("Height", &Capsule_Collider::Height);
    r.Field("Direction", &Capsule_Collider::Direction);
}

Collider_Shape Capsule_Collider::Shape() const
{
    const Vec3 s = World_Scale();
    // The enumerator order must stay x, y, z: the number is passed on as Collider_Shape::axis.
    const int axis = int(Direction);
    // The radius grows with the larger of the two cross axes, the length with the axis.
    const float along = axis == 0 ? s.x : axis == 2 ? s.z : s.y;
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z);
    Collider_Shape shape;
    shape.kind = Collider_Shape::Kind::Capsule;
    shape.axis = axis;
    shape.radius = Radius * across;
    // The length cannot drop below the two caps: radius 0.5 with height 0.6 gives 1.0, a sphere.
    shape.height = std::max(Height * along, 2.0f * shape.radius);
    return shape;
}
