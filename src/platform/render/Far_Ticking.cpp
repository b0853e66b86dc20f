/*
 * Tells whether a transform lies beyond a set ground distance from the main camera. The camera's
 * place is kept in one record shared by all callers and refreshed when the frame or the engine
 * changes.
 */
#include "platform/render/Far_Ticking.h"

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace
{
struct Eye
{
    const Engine* engine = nullptr;
    int64_t frame = -1;
    bool known = false;
    float x = 0.0f, z = 0.0f;
};
Eye g_Eye;
} // namespace

bool Far_Ticking::Is_Far(const Transform& transform)
{
    const Engine* engine = Engine::Current();
    if (!engine)
        return false;
    const int64_t frame = Time::Frame_Count();
    if (g_Eye.engine != engine || g_Eye.frame != frame)
    {
        g_Eye.engine = engine;
        g_Eye.frame = frame;
        const Camera* camera = Camera::Main();
        g_Eye.known = camera != nullptr;
        if (camera)
        {
            const Vec3 p = camera->Get_Transform().Position();
            g_Eye.x = p.x, g_Eye.z = p.z;
        }
    }
    if (!g_Eye.known)
        return false;
    const Vec3 p = transform.Position();
    const float dx = p.x - g_Eye.x, dz = p.z - g_Eye.z;
    // Squares are compared, so no root is needed: offsets of 30 and 30 give 1800, over 1600, hence
    // far.
    return dx * dx + dz * dz > Distance * Distance;
}
