/*
 * Keeps a list of its own live instances, joined in the constructor and left in the destructor,
 * and tells how far along a segment an instance's box is first met.
 */
#include "gameplay/Camera_Solid.h"

#include "platform/physics/Bounds.h"
#include "platform/physics/Box_Collider.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"
#include "platform/util/Instance_List.h"

STOMP_REGISTER_COMPONENT(Camera_Solid);

void Camera_Solid::Reflect(Reflector&) {}

Camera_Solid::Camera_Solid()
{
    Instance_List<Camera_Solid>::Add(this);
}

Camera_Solid::~Camera_Solid()
{
    Instance_List<Camera_Solid>::Remove(this);
}

const std::vector<Camera_Solid*>& Camera_Solid::All()
{
    return Instance_List<Camera_Solid>::All();
}

float Camera_Solid::Entry(Vec3 from, Vec3 to) const
{
    const Box_Collider* box = Object().Get_Component<Box_Collider>();
    // Anything above 1 means no hit, so a missing or disabled box never blocks the view.
    if (!box || !box->Enabled())
        return 2.0f;
    // In the object's own space the box is upright and unscaled.
    const Transform& t = Get_Transform();
    // Moving both ends into local space keeps shares along the segment, so the result holds for
    // the world segment too.
    const Vec3 a = t.Inverse_Transform_Point(from), b = t.Inverse_Transform_Point(to);
    const Vec3 lo = box->Center - box->Size * 0.5f, hi = box->Center + box->Size * 0.5f;
    return Bounds{lo, hi}.Segment_Entry(a, b);
}
