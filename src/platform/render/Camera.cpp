#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/reflect/Reflection.h"
#include "platform/render/Render_Texture.h"
#include "platform/render/Scene_Query.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Screen.h"
#include "platform/util/Instance_List.h"

STOMP_REGISTER_COMPONENT(Camera);

namespace
{
// Whether the walk over the loaded scenes of engine would reach c: its object hangs below a
// root of a loaded scene, that root is active in the hierarchy and every object on the way
// down is active itself.
bool Reachable(const Engine& engine, const Camera& c)
{
    const Game_Object* o = &c.Object();
    const Game_Object* root = o;
    for (; root; root = root->Parent())
    {
        if (!root->Active_Self())
            return false;
        if (!root->Parent())
            break;
    }
    if (!root->Active_In_Hierarchy())
        return false;
    return engine.Any_Loaded_Scene(
        [&](const Scene& s)
        {
            for (size_t i = 0; i < s.Root_Count(); ++i)
                if (s.Root(i) == root)
                    return true;
            return false;
        });
}
} // namespace

// Main is asked for every frame and a scene holds only a handful of cameras, so it looks
// among the cameras that exist, in any engine, before it walks the scenes.
Camera::Camera()
{
    Instance_List<Camera>::Add(this);
}

Camera::~Camera()
{
    Instance_List<Camera>::Remove(this);
}

void Camera::Reflect(Reflector& r)
{
    r.Field("Field_Of_View", &Camera::Field_Of_View)
        .Field("Near_Clip", &Camera::Near_Clip)
        .Field("Far_Clip", &Camera::Far_Clip)
        .Field("Is_Main", &Camera::Is_Main)
        .Field("Depth", &Camera::Depth)
        .Field("Clear_Solid", &Camera::Clear_Solid)
        .Field("Clear_Colour", &Camera::Clear_Colour)
        .Field("Target_Texture", &Camera::Target_Texture);
    // Queries a script may call as well.
    r.Method("Screen_Point", &Camera::Screen_Point);
}

Camera* Camera::Main()
{
    const Engine* engine = Engine::Current();
    if (!engine)
        return nullptr;
    // With one reachable candidate it is the answer; with more, the scene order decides.
    Camera* found = nullptr;
    for (Camera* c : Instance_List<Camera>::All())
    {
        if (!c->Is_Main || !c->Enabled() || !c->Is_Attached() || !Reachable(*engine, *c))
            continue;
        if (found)
            return Scene_Query::First_Enabled<Camera>([](const Camera& k) { return k.Is_Main; });
        found = c;
    }
    return found;
}

Vec3 Camera::Screen_Point(Game_Object* object) const
{
    if (!object)
        return {0.0f, 0.0f, 0.0f};
    float width = float(Screen::Width()), height = float(Screen::Height());
    if (const Render_Texture* target =
            Target_Texture.empty() ? nullptr : Render_Texture::Find(Target_Texture))
        width = float(target->Width()), height = float(target->Height());
    const float aspect = std::max(0.01f, width / std::max(1.0f, height));
    // In the camera's own frame it looks along +z, as the renderer draws it.
    const Transform& t = Get_Transform();
    const Vec3 p = t.Rotation().Inverse() * (object->Get_Transform().Position() - t.Position());
    const float half = std::tan(std::clamp(Field_Of_View, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180.0f);
    const float depth = std::abs(p.z) > 1e-6f ? p.z : 1e-6f;
    const float ndc_x = p.x / (depth * half * aspect), ndc_y = p.y / (depth * half);
    return {(ndc_x + 1.0f) * 0.5f, (1.0f - ndc_y) * 0.5f, p.z};
}
