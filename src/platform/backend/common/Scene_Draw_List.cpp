#include "platform/backend/common/Scene_Draw_List.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material_Library.h"
#include "platform/render/Particle_Effect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skinned_Mesh_Renderer.h"
#include "platform/render/Sky.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace
{
glm::vec3 To_Glm(Vec3 v)
{
    return {v.x, v.y, v.z};
}
glm::quat To_Glm(Quat q)
{
    return glm::quat(q.w, q.x, q.y, q.z);
}

glm::mat4 Local_Matrix(const Transform& t)
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), To_Glm(t.Local_Position()));
    m *= glm::mat4_cast(To_Glm(t.Local_Rotation()));
    return glm::scale(m, To_Glm(t.Local_Scale()));
}
} // namespace

glm::mat4 Scene_Draw_List::World_Matrix(const Transform& transform)
{
    glm::mat4 m = Local_Matrix(transform);
    for (const Transform* p = transform.Parent(); p; p = p->Parent())
        m = Local_Matrix(*p) * m;
    return m;
}

void Scene_Draw_List::Mesh_Bounds(const std::string& mesh, glm::vec3& min, glm::vec3& max)
{
    if (mesh == "cylinder" || mesh == "capsule")
        min = {-0.5f, -1.0f, -0.5f}, max = {0.5f, 1.0f, 0.5f};
    else if (mesh == "plane")
        min = {-5.0f, 0.0f, -5.0f}, max = {5.0f, 0.0f, 5.0f};
    else
        min = glm::vec3(-0.5f), max = glm::vec3(0.5f);
}

void Scene_Draw_List::Clear()
{
    Meshes.clear();
    Shadows.clear();
    Particles.clear();
}

void Scene_Draw_List::Build(const Engine& engine, const Camera& camera, float aspect)
{
    Clear();

    // The view: the camera's pose without its scale, mirrored into GL's eye space.
    const Transform& ct = camera.Get_Transform();
    glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), To_Glm(ct.Position())) * glm::mat4_cast(To_Glm(ct.Rotation()));
    View& v = Camera_View;
    v.View_Matrix = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
    v.Field_Of_View = std::clamp(camera.Field_Of_View, 1.0f, 179.0f);
    v.Near_Clip = std::max(0.01f, camera.Near_Clip);
    v.Far_Clip = std::max(v.Near_Clip + 0.01f, camera.Far_Clip);
    v.Projection =
        glm::perspective(glm::radians(v.Field_Of_View), std::max(0.01f, aspect), v.Near_Clip, v.Far_Clip);
    v.Position = To_Glm(ct.Position());
    v.Forward = glm::normalize(To_Glm(ct.Forward()));
    v.Clear_Solid = camera.Clear_Solid;
    v.Clear_Colour = camera.Clear_Colour;
    v.Sky_Top = Sky::Top();
    v.Sky_Bottom = Sky::Bottom();
    bool shadows = true;
    v.Light_Direction = glm::normalize(glm::vec3(0.4f, -0.9f, 0.6f));
    if (const Light* light = Light::Main())
    {
        const glm::vec3 forward = To_Glm(light->Get_Transform().Forward());
        if (glm::dot(forward, forward) > 1e-8f)
            v.Light_Direction = glm::normalize(forward);
        const float k = std::max(0.0f, light->Intensity);
        v.Light_Colour = glm::vec3(light->Light_Colour.r, light->Light_Colour.g, light->Light_Colour.b) * k;
        v.Ambient = {light->Ambient_Colour.r, light->Ambient_Colour.g, light->Ambient_Colour.b};
        shadows = light->Shadows;
    }

    for (Scene* scene : engine.Loaded_Scenes())
        for (size_t i = 0; i < scene->Root_Count(); ++i)
        {
            Game_Object* root = scene->Root(i);
            for (Renderer* r : root->Get_Components_In_Children<Renderer>(false))
            {
                if (!r->Enabled())
                    continue;
                glm::mat4 world = World_Matrix(r->Get_Transform());
                glm::vec3 lo, hi;
                Mesh_Bounds(r->Mesh, lo, hi);
                glm::mat4 model = world;
                if (auto* skinned = dynamic_cast<Skinned_Mesh_Renderer*>(r))
                {
                    // The flattened form: squashed towards the mesh's base.
                    float f = skinned->Height_Factor();
                    if (f != 1.0f)
                        model = world * glm::translate(glm::mat4(1.0f), {0.0f, lo.y, 0.0f}) *
                                glm::scale(glm::mat4(1.0f), {1.0f, f, 1.0f}) *
                                glm::translate(glm::mat4(1.0f), {0.0f, -lo.y, 0.0f});
                }

                const Material& mat = Material_Library::Get_Or_Default(r->First_Material());
                Mesh_Item item;
                item.Mesh = r->Mesh;
                item.Model = model;
                item.Base_Colour = mat.Base_Colour;
                item.Emission = mat.Emission;
                item.Texture = mat.Texture;
                item.Gold = mat.Gold;
                item.Transparent = mat.Base_Colour.a < 0.999f;
                glm::vec3 centre = glm::vec3(model * glm::vec4((lo + hi) * 0.5f, 1.0f));
                item.Camera_Distance = glm::dot(centre - v.Position, v.Forward);
                if (item.Base_Colour.a <= 0.0f)
                    continue;
                Meshes.push_back(item);

                if (!shadows || !r->Cast_Shadow || item.Transparent)
                    continue;
                // World box of the mesh from its eight corners.
                glm::vec3 wmin(1e30f), wmax(-1e30f);
                for (int c = 0; c < 8; ++c)
                {
                    glm::vec3 corner{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
                    glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1.0f));
                    wmin = glm::min(wmin, w);
                    wmax = glm::max(wmax, w);
                }
                const float width_x = wmax.x - wmin.x, width_z = wmax.z - wmin.z;
                const float lift = wmin.y - Ground_Height;
                if (width_x > Shadow_Max_Footprint || width_z > Shadow_Max_Footprint ||
                    width_x * width_z <= 0.0f || wmax.y <= Ground_Height + 0.05f ||
                    lift < -0.5f * (wmax.y - wmin.y))
                    continue;
                const float strength = 1.0f - std::clamp(lift / Shadow_Fade_Height, 0.0f, 1.0f);
                if (strength <= 0.0f)
                    continue;
                Shadow_Item s;
                s.Centre = {(wmin.x + wmax.x) * 0.5f, Ground_Height, (wmin.z + wmax.z) * 0.5f};
                // A little wider than the footprint, so it shows around the object's foot.
                s.Radius_X = width_x * 0.6f + 0.05f;
                s.Radius_Z = width_z * 0.6f + 0.05f;
                s.Strength = strength;
                Shadows.push_back(s);
            }

            for (Particle_Effect* p : root->Get_Components_In_Children<Particle_Effect>(false))
            {
                if (!p->Enabled())
                    continue;
                for (const Particle& q : p->Particles())
                {
                    const float life = std::clamp(q.Life_Fraction(), 0.0f, 1.0f);
                    Particle_Item item;
                    item.Position = To_Glm(q.Position);
                    item.Size = q.Size * (1.0f - 0.5f * life);
                    item.Tint = q.Tint;
                    item.Tint.a *= 1.0f - life;
                    item.Camera_Distance = glm::dot(item.Position - v.Position, v.Forward);
                    if (item.Tint.a > 0.0f && item.Size > 0.0f)
                        Particles.push_back(item);
                }
            }
        }

    // Blended things draw far to near.
    std::stable_sort(Particles.begin(), Particles.end(),
                     [](const Particle_Item& a, const Particle_Item& b)
                     { return a.Camera_Distance > b.Camera_Distance; });
}
