/*
 * Holds the stateless helpers for objects a foot touches: collecting and starting effects, sounds,
 * layers, and the feel of a crush. Callers gather the effect handles once with the Find functions
 * and hand them back to Play. Size_Of feeds Shake_Scale_For, so the strength of a camera shake
 * follows from the object's colliders.
 */
#include "gameplay/Level_Object_Effects.h"

#include "core/GDG.h"
#include "gameplay/Camera_Control.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animation_Controller.h"
#include "platform/render/Particle_Effect.h"
#include "platform/render/Skinned_Mesh_Renderer.h"
#include "platform/tween/Tween_Manager.h"

#include "platform/scene/Content_Settings.h"
#include "platform/scene/Game_Object.h"
#include "services/Analytics_Control.h"
#include "services/Audio_Control.h"
#include <algorithm>

namespace
{
// Wraps the raw pointers in handles, so a list kept by the caller can outlive its objects; Play
// then skips the dead ones.
template <class T> std::vector<Ref<T>> Find_All(const Game_Object& root)
{
    std::vector<Ref<T>> out;
    for (T* t : root.Get_Components_In_Children<T>(false))
        out.emplace_back(t);
    return out;
}

void Set_Layer_Recursive(Game_Object& o, int layer)
{
    o.Set_Layer(layer);
    for (size_t i = 0; i < o.Child_Count(); ++i)
        Set_Layer_Recursive(*o.Child(i), layer);
}
} // namespace

std::vector<Ref<Particle_Effect>> Level_Object_Effects::Find_Particles(const Game_Object& root)
{
    return Find_All<Particle_Effect>(root);
}

std::vector<Ref<Animation_Controller>> Level_Object_Effects::Find_Animators(const Game_Object& root)
{
    return Find_All<Animation_Controller>(root);
}

void Level_Object_Effects::Play(const std::vector<Ref<Particle_Effect>>& particles,
                                const std::vector<Ref<Animation_Controller>>& animators)
{
    for (auto& p : particles)
        if (p)
            p->Play();
    for (auto& a : animators)
        if (a)
            a->Set_Enabled(true);
}

void Level_Object_Effects::Set_All_Active(const std::vector<Ref<Game_Object>>& objects, bool active)
{
    for (auto& o : objects)
        if (o)
            o->Set_Active(active);
}

void Level_Object_Effects::Play_Sound(const std::string& name)
{
    if (!name.empty() && GDG::Audio_Control)
        GDG::Audio_Control->Play(name, false, Audio_Control::e_Audio_Layers::SFX);
}

int Level_Object_Effects::Crush_Layer()
{
    return Content_Settings::Current().Layer_Index("Crush_Object");
}

void Level_Object_Effects::Put_On_Crush_Layer(Game_Object& root)
{
    // Content without the layer gives -1, which is no valid index, so the objects then keep the
    // layer they have.
    const int layer = Crush_Layer();
    if (layer >= 0)
        Set_Layer_Recursive(root, layer);
}

void Level_Object_Effects::Change_Camera(int level_camera)
{
    if (GDG::Camera_Control)
        GDG::Camera_Control->Set_Level_Game_Camera(level_camera);
}

void Level_Object_Effects::Send_Crush_Event(const std::string& event_name)
{
    if (GDG::Analytics_Control)
        GDG::Analytics_Control->Send_Crush_Object_Event(event_name);
}

float Level_Object_Effects::Size_Of(const Game_Object& root)
{
    float size = 0.0f;
    // Inactive colliders count too, unlike in the Find functions. Triggers are left out because
    // they are contact zones, often larger than the visible prop.
    for (const Collider* c : root.Get_Components_In_Children<Collider>(true))
    {
        if (c->Is_Trigger)
            continue;
        const Vec3 s = c->Bounds().Size();
        size = std::max({size, s.x, s.y, s.z});
    }
    return size;
}

float Level_Object_Effects::Shake_Scale_For(const Game_Object& root)
{
    const float size = Size_Of(root);
    // A size of 0.2 gives 0.4 and is raised to 0.6, 0.5 gives exactly 1, and 1.0 gives 2 and is
    // cut to 1.8. Without a solid collider the size is 0 and the neutral 1 is used.
    return size > 0.0f ? std::clamp(size / 0.5f, 0.6f, 1.8f) : 1.0f;
}

// Call it after the crush has set Flattened_Height, because that value is read as the tween's end.
// A call while an earlier squash still runs would take a halfway height as the target.
void Level_Object_Effects::Squash(Game_Object& root, const std::vector<Ref<Skinned_Mesh_Renderer>>& models)
{
    constexpr float k_Duration = 0.12f;
    Tween_Manager& tweens = Tween_Manager::Of(root.Get_Engine());
    for (const auto& ref : models)
    {
        Skinned_Mesh_Renderer* model = ref.Get();
        // Without blend shapes there is no flattened form to sink to, so such a model only takes
        // part in the punch on the root below.
        if (!model || model->Blend_Shape_Count() == 0)
            continue;
        // The crush sets the flattened shape at once; the look comes down to it from full height.
        const float flat = model->Flattened_Height;
        model->Flattened_Height = 1.0f; // this frame too, not only from the tween's first step
        tweens.From_To([model](float h) { model->Flattened_Height = h; }, 1.0f, flat, k_Duration)
            .Set_Ease(Ease::Out_Back)
            .Set_Owner(model);
    }
    // The y part is zero, so the height is left to the models' tweens. This runs even when no
    // model could be flattened.
    tweens.Punch_Scale(&root, Vec3(0.14f, 0.0f, 0.14f), 0.22f, 5, 0.4f);
}
