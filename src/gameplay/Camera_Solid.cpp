#include "gameplay/Camera_Solid.h"

#include <algorithm>
#include <cmath>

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
    if (!box || !box->Enabled())
        return 2.0f;
    // In the object's own space the box is upright and unscaled.
    const Transform& t = Get_Transform();
    const Vec3 a = t.Inverse_Transform_Point(from), b = t.Inverse_Transform_Point(to);
    const Vec3 lo = box->Center - box->Size * 0.5f, hi = box->Center + box->Size * 0.5f;
    const float start[3] = {a.x, a.y, a.z}, end[3] = {b.x, b.y, b.z};
    const float low[3] = {lo.x, lo.y, lo.z}, high[3] = {hi.x, hi.y, hi.z};
    float enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i)
    {
        const float d = end[i] - start[i];
        if (std::abs(d) < 1e-7f)
        {
            if (start[i] <= low[i] || start[i] >= high[i])
                return 2.0f;
            continue;
        }
        float t0 = (low[i] - start[i]) / d, t1 = (high[i] - start[i]) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter >= leave)
            return 2.0f;
    }
    return enter;
}
