/*
 * Builds the collider's sphere from Radius and the object's world scale.
 */
#include "platform/physics/Sphere_Collider.h"

#include "platform/reflect/Reflection.h"

#include <algorithm>

STOMP_REGISTER_COMPONENT(Sphere_Collider);

void Sphere_Collider::Reflect(Reflector& r)
{
    Collider::Reflect(r);
    r.Field("Radius", &Sphere_Collider::Radius);
}

Collider_Shape Sphere_Collider::Shape() const
{
    const Vec3 s = World_Scale();
    Collider_Shape shape;
    shape.kind = Collider_Shape::Kind::Sphere;
    // The largest axis wins, so the shape stays a sphere: 0.5 at scale (1, 2, 3) gives 1.5.
    shape.radius = Radius * std::max({s.x, s.y, s.z});
    return shape;
}
