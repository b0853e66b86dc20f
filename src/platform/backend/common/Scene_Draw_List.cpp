/*
 * Turns the loaded scenes and a camera into flat lists for a renderer to draw: single meshes,
 * merged static batches, blob shadows and particles. Build reads the view first, since culling and
 * camera distances depend on it, then walks each scene's roots. Moving, skinned or see-through
 * renderers are placed and culled one by one, while opaque static ones are gathered and merged per
 * scene. The merges live in a cache that outlasts the frame and is rebuilt only when a scene's
 * signature changes. Scenes that are gone are dropped from it at the end of each build.
 */
#include "platform/backend/common/Scene_Draw_List.h"

#include "platform/backend/common/Primitive_Mesh.h"
#include "platform/render/Mesh_Renderer.h"
#include "platform/scene/Game_Object.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material_Library.h"
#include "platform/render/Particle_Effect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skinned_Mesh_Renderer.h"
#include "platform/render/Sky.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>

namespace
{
glm::vec3 To_Glm(Vec3 v)
{
    return {v.x, v.y, v.z};
}
glm::quat To_Glm(Quat q)
{
    // glm's constructor takes w first, so the fields can't be passed in x, y, z, w order.
    return glm::quat(q.w, q.x, q.y, q.z);
}

// World box of a local box under `model`, from its eight corners.
void World_Box(const glm::mat4& model, glm::vec3 lo, glm::vec3 hi, glm::vec3& wmin, glm::vec3& wmax)
{
    // Starts inside out, so the first corner replaces both ends.
    wmin = glm::vec3(1e30f), wmax = glm::vec3(-1e30f);
    for (int c = 0; c < 8; ++c)
    {
        // Each bit of c picks one axis: c = 5 is binary 101 and gives hi.x, lo.y, hi.z. All eight
        // are needed because a rotation can make any of them the extreme one.
        glm::vec3 corner{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
        glm::vec3 w = glm::vec3(model * glm::vec4(corner, 1.0f));
        wmin = glm::min(wmin, w);
        wmax = glm::max(wmax, w);
    }
}

// The blob under a world box standing on the ground; false when it casts none.
bool Blob_Under(glm::vec3 wmin, glm::vec3 wmax, Scene_Draw_List::Shadow_Item& s)
{
    const float width_x = wmax.x - wmin.x, width_z = wmax.z - wmin.z;
    const float lift = wmin.y - Scene_Draw_List::Ground_Height;
    // No blob for a footprint too wide on either axis, one with no area, a box whose top is barely
    // above the ground, or one sunk by more than half its height. With the ground at 0, a box 2
    // tall with its base at -1.2 has lift -1.2, below -1, and is left out.
    if (width_x > Scene_Draw_List::Shadow_Max_Footprint || width_z > Scene_Draw_List::Shadow_Max_Footprint ||
        width_x * width_z <= 0.0f || wmax.y <= Scene_Draw_List::Ground_Height + 0.05f ||
        lift < -0.5f * (wmax.y - wmin.y))
        return false;
    // Full strength on the ground or slightly sunk in it, fading evenly with height: at half of
    // Shadow_Fade_Height it is 0.5, at the whole of it 0 and the blob is dropped.
    const float strength = 1.0f - std::clamp(lift / Scene_Draw_List::Shadow_Fade_Height, 0.0f, 1.0f);
    if (strength <= 0.0f)
        return false;
    s.Centre = {(wmin.x + wmax.x) * 0.5f, Scene_Draw_List::Ground_Height, (wmin.z + wmax.z) * 0.5f};
    // A little wider than the footprint, so it shows around the object's foot.
    s.Radius_X = width_x * 0.6f + 0.05f;
    // A footprint 1 wide gives a radius of 0.65 against a half width of 0.5.
    s.Radius_Z = width_z * 0.6f + 0.05f;
    s.Strength = strength;
    return true;
}

// Multiplied so that a point is scaled first, then rotated, then moved; another order would shear
// or displace children of scaled objects.
glm::mat4 Local_Matrix(const Transform& t)
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), To_Glm(t.Local_Position()));
    m *= glm::mat4_cast(To_Glm(t.Local_Rotation()));
    return glm::scale(m, To_Glm(t.Local_Scale()));
}

float Clamped_Field_Of_View(const Camera& camera)
{
    // At 0 or 180 degrees the tangent in the perspective matrix breaks down, so both ends are kept
    // out of reach.
    return std::clamp(camera.Field_Of_View, 1.0f, 179.0f);
}

float Near_Clip_Of(const Camera& camera)
{
    return std::max(0.01f, camera.Near_Clip);
}

// Stays at least 0.01 beyond the near plane as already clamped, because the projection divides by
// the distance between the two.
float Far_Clip_Of(const Camera& camera)
{
    return std::max(Near_Clip_Of(camera) + 0.01f, camera.Far_Clip);
}
} // namespace

glm::mat4 Scene_Draw_List::World_Matrix(const Transform& transform)
{
    glm::mat4 m = Local_Matrix(transform);
    // Each parent is multiplied on the left, so the root's matrix ends up outermost and is applied
    // to a point last.
    for (const Transform* p = transform.Parent(); p; p = p->Parent())
        m = Local_Matrix(*p) * m;
    return m;
}

// Local boxes kept by hand, not measured from vertices; any name not listed gets a unit cube about
// the origin. Culling, blobs and the flattening in Place all rely on them, so a mesh reaching
// outside its box could vanish while part of it is still in view.
void Scene_Draw_List::Mesh_Bounds(const std::string& mesh, glm::vec3& min, glm::vec3& max)
{
    if (mesh == "cylinder" || mesh == "capsule")
        min = {-0.5f, -1.0f, -0.5f}, max = {0.5f, 1.0f, 0.5f};
    else if (mesh == "plane")
        min = {-5.0f, 0.0f, -5.0f}, max = {5.0f, 0.0f, 5.0f};
    else
        min = glm::vec3(-0.5f), max = glm::vec3(0.5f);
}

// Merged static scenery per scene, kept from frame to frame.
struct Scene_Draw_List::Static_Cache
{
    struct Scene_Set
    {
        uint64_t Signature = 0;
        std::vector<Static_Batch> Batches; // Geometry points into Meshes
        std::vector<std::unique_ptr<Mesh_Data>> Meshes;
        std::vector<Shadow_Item> Shadows;
    };
    std::unordered_map<const void*, Scene_Set> Scenes;
    // Scenes met during the current build; Forget_Unloaded_Statics erases the merges of those not
    // in it.
    std::unordered_map<const void*, bool> Seen;
    std::vector<uint64_t> Live_Ids;
    // Counts up and is not wound back when a scene is rebuilt, so a new batch can't be mistaken
    // for an old one by its id.
    uint64_t Next_Id = 1;
    uint64_t Generation = 0;
    bool Changed = false;
    std::map<std::string, Mesh_Data> Primitives;

    const Mesh_Data& Primitive(const std::string& name)
    {
        auto it = Primitives.find(name);
        if (it != Primitives.end())
            return it->second;
        Mesh_Data data;
        // A mesh the content does not have stands in as a box, as the renderer draws it.
        if (!Primitive_Mesh::Build(name, data))
            Primitive_Mesh::Box(data);
        // A std::map doesn't move its entries as it grows, so the returned reference outlives
        // later additions.
        return Primitives.emplace(name, std::move(data)).first->second;
    }
};

// Rebuilds a scene's merge from nothing when it is new or its signature differs; otherwise the
// batches, their ids and their geometry stay as they are. It marks the scene as seen before that
// early return, or an unchanged scene would be forgotten at the end of the build.
void Scene_Draw_List::Update_Statics(const void* scene, const std::vector<const Renderer*>& statics,
                                     uint64_t signature)
{
    Static_Cache& cache = *m_Statics;
    cache.Seen[scene] = true;
    auto [it, added] = cache.Scenes.try_emplace(scene);
    Static_Cache::Scene_Set& set = it->second;
    if (!added && set.Signature == signature)
        return;
    // Frees the scene's old Mesh_Data, so Geometry pointers in batches listed by an earlier build
    // end here.
    set = Static_Cache::Scene_Set{};
    set.Signature = signature;
    cache.Changed = true;

    // One batch per material look and stretch of road.
    using Key = std::tuple<std::string, std::string, int>; // material, texture, chunk
    // Holds a position that serves both set.Batches and set.Meshes; the two must grow together.
    std::map<Key, size_t> index;
    for (const Renderer* r : statics)
    {
        const Material& mat = Material_Library::Get_Or_Default(r->First_Material());
        const glm::mat4 model = World_Matrix(r->Get_Transform());
        glm::vec3 lo, hi, wmin, wmax;
        Mesh_Bounds(r->Mesh, lo, hi);
        World_Box(model, lo, hi, wmin, wmax);
        Shadow_Item s;
        if (r->Cast_Shadow && Blob_Under(wmin, wmax, s))
            set.Shadows.push_back(s);

        // floor keeps chunks equal in length across zero: a centre at -0.5 chunk lengths falls in
        // chunk -1, where a bare cast would put it in 0 with its neighbour. An object goes whole
        // into the chunk of its centre, so a batch's box may reach past the chunk's ends.
        const int chunk = static_cast<int>(std::floor((wmin.z + wmax.z) * 0.5f / Static_Chunk_Length));
        auto [at, fresh] =
            index.try_emplace(Key{r->First_Material(), mat.Texture, chunk}, set.Batches.size());
        if (fresh)
        {
            Static_Batch b;
            b.Id = cache.Next_Id++;
            // The look is copied from the first renderer only; it holds for the later ones because
            // the material name is part of the key.
            b.Base_Colour = mat.Base_Colour;
            b.Emission = mat.Emission;
            b.Texture = mat.Texture;
            b.Gold = mat.Gold;
            b.Min = wmin;
            b.Max = wmax;
            // Held by pointer so that Geometry stays valid when the Meshes vector reallocates.
            set.Meshes.push_back(std::make_unique<Mesh_Data>());
            b.Geometry = set.Meshes.back().get();
            set.Batches.push_back(std::move(b));
        }
        Static_Batch& b = set.Batches[at->second];
        b.Min = glm::min(b.Min, wmin);
        b.Max = glm::max(b.Max, wmax);
        ++b.Renderer_Count;

        // Into world space; a mirrored object turns its triangles back to the usual winding.
        Mesh_Data& out = *set.Meshes[at->second];
        const Mesh_Data& src = cache.Primitive(r->Mesh);
        const glm::mat3 linear(model);
        const float det = glm::determinant(linear);
        // The inverse transpose keeps normals square to their surface under uneven scale: scaling
        // x by 2 turns the normal (1, 1, 0) into (0.5, 1, 0) before it is normalised. A matrix
        // flattened to almost no volume has no usable inverse, so the plain one is used.
        const glm::mat3 normal_matrix = std::abs(det) > 1e-12f ? glm::inverseTranspose(linear) : linear;
        // Must be read before the vertices are appended: with 24 already in the batch, source
        // index 3 becomes 27.
        const auto base = static_cast<uint32_t>(out.Vertices.size());
        for (const Mesh_Data::Vertex& vx : src.Vertices)
        {
            const glm::vec3 p = glm::vec3(model * glm::vec4(vx.px, vx.py, vx.pz, 1.0f));
            glm::vec3 n = normal_matrix * glm::vec3(vx.nx, vx.ny, vx.nz);
            const float len = glm::length(n);
            // A normal of no length is kept as it is, since dividing by zero would give NaN.
            n = len > 1e-12f ? n / len : n;
            out.Vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, vx.u, vx.v});
        }
        // Leftover indices that don't fill a triangle are ignored: 7 indices give two triangles.
        for (size_t t = 0; t + 2 < src.Indices.size(); t += 3)
        {
            const uint32_t a = base + src.Indices[t], b1 = base + src.Indices[t + 1],
                           c = base + src.Indices[t + 2];
            if (det < 0.0f)
                out.Indices.insert(out.Indices.end(), {a, c, b1});
            else
                out.Indices.insert(out.Indices.end(), {a, b1, c});
        }
    }
}

// Errs towards keeping: a box near a corner of the view can pass without being visible, but one
// that reaches into the view is not rejected. Touching a plane counts as in.
bool Scene_Draw_List::Box_In_View(const glm::mat4& m, glm::vec3 min, glm::vec3 max)
{
    // The six planes of the clip volume (rows of the matrix added and subtracted); a box is out
    // when it lies wholly behind one of them.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]),
        r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // In order left, right, bottom, top, near and far, for GL's clip range of -w to w on each
    // axis. They aren't normalised, which is fine as only the sign of the distance is used.
    const glm::vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (const glm::vec4& p : planes)
    {
        // The corner farthest along the plane's normal.
        const glm::vec3 far(p.x >= 0.0f ? max.x : min.x, p.y >= 0.0f ? max.y : min.y,
                            p.z >= 0.0f ? max.z : min.z);
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0.0f)
            return false;
    }
    return true;
}

void Scene_Draw_List::View_Matrices(const Camera& camera, float aspect, glm::mat4& view,
                                    glm::mat4& projection)
{
    // The camera's pose without its scale, mirrored into GL's eye space.
    const Transform& ct = camera.Get_Transform();
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), To_Glm(ct.Position())) * glm::mat4_cast(To_Glm(ct.Rotation()));
    // The inverse pose puts what lies ahead on +z, while GL's eye looks along -z: a point at (0,
    // 0, 5) before the camera becomes (0, 0, -5).
    view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
    projection = glm::perspective(glm::radians(Clamped_Field_Of_View(camera)), std::max(0.01f, aspect),
                                  Near_Clip_Of(camera), Far_Clip_Of(camera));
}

Scene_Draw_List::Placement Scene_Draw_List::Place(const Renderer& r)
{
    const glm::mat4 world = World_Matrix(r.Get_Transform());
    glm::vec3 lo, hi;
    Mesh_Bounds(r.Mesh, lo, hi);
    Placement p;
    glm::mat4& model = p.Model;
    model = world;
    if (auto* skinned = dynamic_cast<const Skinned_Mesh_Renderer*>(&r))
    {
        // The flattened form: squashed towards the mesh's base.
        const float f = skinned->Height_Factor();
        // Moves the base to the origin, scales the height and moves it back, so the base stays
        // put. For a capsule, whose base is at -1, a factor of 0.5 brings the top from 1 down to
        // 0.
        if (f != 1.0f)
            model = world * glm::translate(glm::mat4(1.0f), {0.0f, lo.y, 0.0f}) *
                    glm::scale(glm::mat4(1.0f), {1.0f, f, 1.0f}) *
                    glm::translate(glm::mat4(1.0f), {0.0f, -lo.y, 0.0f});
    }
    World_Box(model, lo, hi, p.Min, p.Max);
    p.Centre = glm::vec3(model * glm::vec4((lo + hi) * 0.5f, 1.0f));
    return p;
}

// Works out its own matrices, so it needs no Build beforehand. One renderer in view is enough;
// disabled and fully transparent ones don't count.
bool Scene_Draw_List::Object_In_View(const Game_Object& object, const Camera& camera, float aspect)
{
    glm::mat4 view, projection;
    View_Matrices(camera, aspect, view, projection);
    const glm::mat4 view_projection = projection * view;
    for (Renderer* r : object.Get_Components_In_Children<Renderer>(false))
    {
        if (!r->Enabled() || Material_Library::Get_Or_Default(r->First_Material()).Base_Colour.a <= 0.0f)
            continue;
        const Placement p = Place(*r);
        if (Box_In_View(view_projection, p.Min, p.Max))
            return true;
    }
    return false;
}

// Empties the lists of one frame but leaves the static cache alone, which is what lets merges
// carry over to the next.
void Scene_Draw_List::Clear()
{
    Meshes.clear();
    Shadows.clear();
    Particles.clear();
    Static_Batches.clear();
    Culled_Renderers = 0;
    Culled_Shadows = 0;
}

// What one build keeps at hand while it walks the scenes.
struct Scene_Draw_List::Pass
{
    glm::mat4 View_Projection{1.0f};
    // The camera's x and z only: shadow distance is measured along the ground, whatever the
    // camera's height.
    glm::vec2 Eye{0.0f};
    bool Shadows = true;
    // The static scenery of the scene being walked, and its signature for the merge.
    std::vector<const Renderer*> Statics;
    uint64_t Signature = 0;
};

void Scene_Draw_List::Build(const Engine& engine, const Camera& camera, float aspect)
{
    Clear();
    Pass pass;
    // Has to come before the walk, as the lines below and the Add_ methods read Camera_View.
    pass.Shadows = Read_View(camera, aspect);
    pass.View_Projection = Camera_View.Projection * Camera_View.View_Matrix;
    pass.Eye = glm::vec2(Camera_View.Position.x, Camera_View.Position.z);
    if (!m_Statics)
        m_Statics = std::make_shared<Static_Cache>();
    m_Statics->Seen.clear();

    for (Scene* scene : engine.Loaded_Scenes())
    {
        pass.Statics.clear();
        // Every scene starts from the same value, so its signature depends on its own renderers
        // and not on the scenes walked before it.
        pass.Signature = 14695981039346656037ull;
        for (size_t i = 0; i < scene->Root_Count(); ++i)
        {
            Game_Object* root = scene->Root(i);
            for (Renderer* r : root->Get_Components_In_Children<Renderer>(false))
                Add_Renderer(pass, *r);
            for (Particle_Effect* p : root->Get_Components_In_Children<Particle_Effect>(false))
                Add_Particles(*p);
        }
        Add_Statics(pass, scene);
    }
    // Only after all scenes have passed through Add_Statics, or the merge of a loaded scene would
    // be erased.
    Forget_Unloaded_Statics();
    // Opaque things draw near to far, so the depth test spares the far ones' fragments.
    std::stable_sort(Static_Batches.begin(), Static_Batches.end(),
                     [](const Static_Batch& a, const Static_Batch& b)
                     { return a.Camera_Distance < b.Camera_Distance; });

    // Blended things draw far to near.
    std::stable_sort(Particles.begin(), Particles.end(),
                     [](const Particle_Item& a, const Particle_Item& b)
                     { return a.Camera_Distance > b.Camera_Distance; });
}

// The view: the camera's pose without its scale, mirrored into GL's eye space. True when the
// light casts shadows.
bool Scene_Draw_List::Read_View(const Camera& camera, float aspect)
{
    const Transform& ct = camera.Get_Transform();
    View& v = Camera_View;
    View_Matrices(camera, aspect, v.View_Matrix, v.Projection);
    v.Field_Of_View = Clamped_Field_Of_View(camera);
    v.Near_Clip = Near_Clip_Of(camera);
    v.Far_Clip = Far_Clip_Of(camera);
    v.Position = To_Glm(ct.Position());
    // Unit length, so that dot products with it give depths in world units.
    v.Forward = glm::normalize(To_Glm(ct.Forward()));
    v.Clear_Solid = camera.Clear_Solid;
    v.Clear_Colour = camera.Clear_Colour;
    v.Sky_Top = Sky::Top();
    v.Sky_Bottom = Sky::Bottom();
    bool shadows = true;
    // Stands when there is no main light or its forward vector is too short to normalise.
    v.Light_Direction = glm::normalize(glm::vec3(0.4f, -0.9f, 0.6f));
    if (const Light* light = Light::Main())
    {
        const glm::vec3 forward = To_Glm(light->Get_Transform().Forward());
        if (glm::dot(forward, forward) > 1e-8f)
            v.Light_Direction = glm::normalize(forward);
        // A negative intensity counts as dark. The ambient colour is not scaled by it.
        const float k = std::max(0.0f, light->Intensity);
        v.Light_Colour = glm::vec3(light->Light_Colour.r, light->Light_Colour.g, light->Light_Colour.b) * k;
        v.Ambient = {light->Ambient_Colour.r, light->Ambient_Colour.g, light->Ambient_Colour.b};
        shadows = light->Shadows;
    }
    return shadows;
}

// Listed when near enough and in the view; counted as culled otherwise.
void Scene_Draw_List::Add_Shadow(const Pass& pass, const Shadow_Item& s)
{
    // The blob is flat, so its box gets a little height either side of the ground.
    const glm::vec3 reach(s.Radius_X, 0.05f, s.Radius_Z);
    if (!(glm::length(glm::vec2(s.Centre.x, s.Centre.z) - pass.Eye) > Shadow_Max_Distance) &&
        Box_In_View(pass.View_Projection, s.Centre - reach, s.Centre + reach))
        Shadows.push_back(s);
    else
        ++Culled_Shadows;
}

void Scene_Draw_List::Add_Renderer(Pass& pass, const Renderer& r)
{
    if (!r.Enabled())
        return;
    const Material& mat = Material_Library::Get_Or_Default(r.First_Material());
    if (mat.Base_Colour.a <= 0.0f)
        return;
    // Skinned renderers stay out of the merge because their height factor is applied to the model
    // matrix in Place each build.
    const bool skinned = dynamic_cast<const Skinned_Mesh_Renderer*>(&r) != nullptr;
    if (!skinned && mat.Base_Colour.a >= 0.999f && r.Object().Is_Static())
    {
        // Merged with the scene's other static scenery in Add_Statics.
        pass.Statics.push_back(&r);
        // Multiplying before mixing in the next renderer makes the order count as well as the set.
        // Statics are gathered before any view test, so turning the camera doesn't change the
        // signature. Pose isn't part of it either: a static object counts as fixed once merged.
        pass.Signature = pass.Signature * 1099511628211ull ^
                         (std::hash<const void*>{}(&r) + std::hash<std::string>{}(r.First_Material()) +
                          std::hash<std::string>{}(r.Mesh) + (r.Cast_Shadow ? 1 : 0));
        return;
    }
    const Placement placed = Place(r);
    const bool visible = Box_In_View(pass.View_Projection, placed.Min, placed.Max);
    const bool transparent = mat.Base_Colour.a < 0.999f;

    // A blob may reach into the view from a caster outside it.
    Shadow_Item s;
    if (pass.Shadows && r.Cast_Shadow && !transparent && Blob_Under(placed.Min, placed.Max, s))
        Add_Shadow(pass, s);
    if (!visible)
    {
        ++Culled_Renderers;
        return;
    }
    Mesh_Item item;
    item.Mesh = r.Mesh;
    item.Model = placed.Model;
    item.Base_Colour = mat.Base_Colour;
    item.Emission = mat.Emission;
    item.Texture = mat.Texture;
    item.Gold = mat.Gold;
    item.Transparent = transparent;
    // Depth along the view direction, not straight-line distance: something 10 ahead and 10 to the
    // side gets 10.
    item.Camera_Distance = glm::dot(placed.Centre - Camera_View.Position, Camera_View.Forward);
    // Opaque and transparent meshes share this list in the order of the walk; Build sorts only
    // batches and particles.
    Meshes.push_back(std::move(item));
}

void Scene_Draw_List::Add_Particles(const Particle_Effect& effect)
{
    if (!effect.Enabled())
        return;
    for (const Particle& q : effect.Particles())
    {
        const float life = std::clamp(q.Life_Fraction(), 0.0f, 1.0f);
        Particle_Item item;
        item.Position = To_Glm(q.Position);
        // Over its life a particle shrinks to half its size and fades out: at 0.5 it has 0.75 of
        // its size and half its alpha, and at 1 its alpha is 0 and it is not listed.
        item.Size = q.Size * (1.0f - 0.5f * life);
        item.Tint = q.Tint;
        item.Tint.a *= 1.0f - life;
        item.Camera_Distance = glm::dot(item.Position - Camera_View.Position, Camera_View.Forward);
        if (item.Tint.a > 0.0f && item.Size > 0.0f)
            Particles.push_back(item);
    }
}

// The scene's static scenery, merged; only what the view holds is listed.
void Scene_Draw_List::Add_Statics(const Pass& pass, const Scene* scene)
{
    Update_Statics(scene, pass.Statics, pass.Signature);
    const auto& set = m_Statics->Scenes[scene];
    for (const auto& batch : set.Batches)
    {
        if (!Box_In_View(pass.View_Projection, batch.Min, batch.Max))
        {
            // A batch is culled whole, so the count rises by every renderer merged into it.
            Culled_Renderers += batch.Renderer_Count;
            continue;
        }
        // Works on a copy, so this frame's distance isn't written into the cache. Geometry is only
        // a pointer, so no vertices are copied.
        Static_Batch b = batch;
        b.Camera_Distance = glm::dot((b.Min + b.Max) * 0.5f - Camera_View.Position, Camera_View.Forward);
        Static_Batches.push_back(std::move(b));
    }
    // Blobs are tested one by one, even those whose batch was culled, as a shadow can show when
    // its caster doesn't.
    if (pass.Shadows)
        for (const Shadow_Item& s : set.Shadows)
            Add_Shadow(pass, s);
}

// Scenes no longer loaded take their merges with them.
void Scene_Draw_List::Forget_Unloaded_Statics()
{
    for (auto it = m_Statics->Scenes.begin(); it != m_Statics->Scenes.end();)
        if (!m_Statics->Seen.count(it->first))
        {
            it = m_Statics->Scenes.erase(it);
            m_Statics->Changed = true;
        }
        else
            ++it;
    if (m_Statics->Changed)
    {
        m_Statics->Changed = false;
        // Goes up once per build in which a merge was made or dropped, however many there were. An
        // unchanged Static_Generation therefore means the same live ids as before.
        ++m_Statics->Generation;
        m_Statics->Live_Ids.clear();
        for (const auto& [scene, set] : m_Statics->Scenes)
            for (const auto& b : set.Batches)
                m_Statics->Live_Ids.push_back(b.Id);
    }
    Static_Generation = m_Statics->Generation;
    Static_Live_Ids = m_Statics->Live_Ids;
}
