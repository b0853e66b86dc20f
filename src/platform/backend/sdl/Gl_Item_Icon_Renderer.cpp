#include "platform/backend/sdl/Gl_Item_Icon_Renderer.h"

#include "platform/backend/sdl/Gl_Scene_Renderer.h"
#include "platform/backend/sdl/Gl_Texture_Library.h"
#include "platform/render/Item_Icons.h"
#include "platform/render/Material_Library.h"
#include "platform/render/Particle_Effect.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"

#include "platform/backend/sdl/Gl.h"
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace
{
glm::vec3 To_Glm(Vec3 v)
{
    return {v.x, v.y, v.z};
}

// The view looks down on the item a little, as a shop window is looked into.
constexpr float Pitch_Degrees = 14.0f;
// Space left around the item, as a share of the picture's half width.
constexpr float Margin = 0.2f;
// A small item (a tattoo) still shows a little of where it sits: metres of half width at least.
constexpr float Min_Half_Size = 0.075f;
// Metres the figure may reach out from the item, towards the viewer or away.
constexpr float Figure_Depth = 2.0f;
// The figure: a pale mannequin, so the item's colour is what stands out.
const Colour Figure_Colour(0.74f, 0.72f, 0.78f, 1.0f);
constexpr float Figure_Slimming = 0.92f;
// A foot effect is a spray: this many sparkles, frozen in a fan above the foot.
constexpr int Sparkles = 11;

// What one icon is made of.
struct Item_Parts
{
    std::vector<const Renderer*> Meshes;
    std::vector<const Particle_Effect*> Effects;
    // Body parts a piece sits on that the framing takes in (a foot effect's foot).
    std::vector<const Renderer*> Bearers;
};

// The piece and whatever of it is switched on (the piece itself is hidden unless worn).
void Collect(const Game_Object& object, bool is_piece, Item_Parts& parts)
{
    if (!is_piece && !object.Active_Self())
        return;
    for (size_t i = 0; i < object.Component_Count(); ++i)
    {
        const Component* c = object.Component_At(i);
        if (!c->Enabled())
            continue;
        if (auto* r = dynamic_cast<const Renderer*>(c))
            parts.Meshes.push_back(r);
        else if (auto* p = dynamic_cast<const Particle_Effect*>(c))
            parts.Effects.push_back(p);
    }
    for (size_t i = 0; i < object.Child_Count(); ++i)
        Collect(*object.Child(i), false, parts);
}

// A foot effect is shown on the body part it sits on: the nearest ancestor with visible meshes
// of its own among its children.
void Add_Bearer(const Game_Object& piece, Item_Parts& parts)
{
    const Game_Object* up = piece.Parent();
    for (int level = 0; up && level < 3; ++level, up = up->Parent())
    {
        bool found = false;
        for (size_t i = 0; i < up->Child_Count(); ++i)
        {
            const Game_Object* child = up->Child(i);
            if (!child->Active_Self())
                continue;
            if (const Renderer* r = child->Get_Component<Renderer>(); r && r->Enabled())
            {
                parts.Bearers.push_back(r);
                found = true;
            }
        }
        if (found)
            return;
    }
}

Colour Lit(Colour c, float k)
{
    return Colour(std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a);
}
} // namespace

void Gl_Item_Icon_Renderer::Open(Gl_Scene_Renderer& scene_renderer, Gl_Texture_Library& textures, int samples)
{
    m_Scene = &scene_renderer;
    m_Textures = &textures;
    m_Samples = samples;
    Warm_Up();
}

// A first picture into a fresh kind of target costs a driver many milliseconds (a software
// one builds its shaders for it then); paid here, with the window opening, not in a frame.
void Gl_Item_Icon_Renderer::Warm_Up()
{
    m_List.Clear();
    Scene_Draw_List::View& v = m_List.Camera_View;
    v = Scene_Draw_List::View{};
    v.View_Matrix = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -3.0f));
    v.Projection = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.01f, 10.0f);
    v.Far_Clip = 1000.0f;
    v.Transparent_Background = true;
    for (bool gold : {false, true})
    {
        Scene_Draw_List::Mesh_Item item;
        item.Mesh = "box";
        item.Gold = gold;
        m_List.Meshes.push_back(item);
    }
    const unsigned id = Draw_List_Into_Texture();
    if (id)
        glDeleteTextures(1, &id);
    m_List.Clear();
}

void Gl_Item_Icon_Renderer::Close()
{
    m_Target.Release();
    m_List.Clear();
    m_Done.clear();
    m_Asked.clear();
    m_Next_Background = 0;
}

int Gl_Item_Icon_Renderer::Draw_Due(const Engine& engine, bool all)
{
    m_Icons = engine.Get_Module<Item_Icons>();
    if (!m_Scene || !m_Textures || !m_Icons)
        return 0;
    for (std::string& name : m_Textures->Take_Wanted_Icons())
        m_Asked.push_back(std::move(name));
    // New ties (a restarted game's pieces): walk the set again for what could not be drawn.
    if (m_Generation != m_Icons->Generation())
    {
        m_Generation = m_Icons->Generation();
        m_Next_Background = 0;
    }
    const auto start = std::chrono::steady_clock::now();
    int drawn = 0;
    while (all || drawn < Max_Per_Frame)
    {
        std::string next;
        while (next.empty() && !m_Asked.empty())
        {
            next = std::move(m_Asked.front());
            m_Asked.erase(m_Asked.begin());
            if (m_Done.count(next))
                next.clear();
        }
        const std::vector<std::string>& names = m_Icons->Names();
        while (next.empty() && m_Next_Background < names.size())
        {
            next = names[m_Next_Background++];
            if (m_Done.count(next))
                next.clear();
        }
        if (next.empty())
            break;
        // Pieces gone with their scene come back with the next ties; until then the stand-in stays.
        const Item_Icons::Entry* entry = m_Icons->Find(next);
        if (!entry || std::none_of(entry->Pieces.begin(), entry->Pieces.end(),
                                   [](const Ref<Game_Object>& piece) { return piece.Get() != nullptr; }))
            continue;
        m_Done.insert(next);
        // A picture of the content wins over the drawn item.
        if (m_Textures->Sprite_Has_Picture(next))
            continue;
        const auto one = std::chrono::steady_clock::now();
        if (Draw_Icon(next))
        {
            ++drawn;
            ++m_Drawn_Count;
            m_Drawn_Ms +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - one).count();
        }
        if (!all &&
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() >
                Frame_Budget_Ms)
            break;
    }
    return drawn;
}

bool Gl_Item_Icon_Renderer::Draw_Icon(const std::string& sprite)
{
    if (!m_Scene || !m_Textures || !Build(sprite))
        return false;
    Gl_Texture_Library::Texture t;
    t.Width = t.Height = Icon_Size;
    t.Bottom_Up = true;
    t.Id = Draw_List_Into_Texture();
    if (!t.Id)
        return false;
    m_Textures->Replace_Sprite(sprite, t);
    return true;
}

unsigned Gl_Item_Icon_Renderer::Draw_List_Into_Texture()
{
    if (!m_Target.Ensure(Icon_Size, Icon_Size, 24, m_Samples))
    {
        m_Samples = 0;
        if (!m_Target.Ensure(Icon_Size, Icon_Size, 24, 0))
            return 0;
    }
    m_Target.Bind();
    m_Scene->Draw(m_List, Icon_Size, Icon_Size, 0.0f);
    m_Target.Resolve();

    unsigned id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Icon_Size, Icon_Size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    m_Target.Copy_Into(id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Buttons show icons much smaller than they are drawn.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

// The draw list of one icon: the pieces placed where the character carries them, and a view
// that frames them from the item's front, turned by the entry's yaw.
bool Gl_Item_Icon_Renderer::Build(const std::string& sprite)
{
    const Item_Icons::Entry* entry = m_Icons ? m_Icons->Find(sprite) : nullptr;
    if (!entry)
        return false;
    Item_Parts parts;
    const Game_Object* first = nullptr;
    for (const Ref<Game_Object>& ref : entry->Pieces)
        if (const Game_Object* piece = ref.Get())
        {
            first = first ? first : piece;
            const size_t effects = parts.Effects.size();
            Collect(*piece, true, parts);
            if (parts.Effects.size() > effects)
                Add_Bearer(*piece, parts);
        }
    if (!first)
        return false;

    m_List.Clear();
    std::vector<Scene_Draw_List::Mesh_Item> items;
    glm::vec3 lo(1e30f), hi(-1e30f);
    auto add = [&](Scene_Draw_List::Mesh_Item item, glm::vec3 min, glm::vec3 max)
    {
        lo = glm::min(lo, min);
        hi = glm::max(hi, max);
        items.push_back(std::move(item));
    };
    for (const Renderer* r : parts.Meshes)
    {
        const Material& mat = Material_Library::Get_Or_Default(r->First_Material());
        if (mat.Base_Colour.a <= 0.0f)
            continue;
        const Scene_Draw_List::Placement placed = Scene_Draw_List::Place(*r);
        Scene_Draw_List::Mesh_Item item;
        item.Mesh = r->Mesh;
        item.Model = placed.Model;
        item.Base_Colour = mat.Base_Colour;
        item.Emission = mat.Emission;
        item.Texture = mat.Texture;
        item.Gold = mat.Gold;
        item.Transparent = mat.Base_Colour.a < 0.999f;
        add(std::move(item), placed.Min, placed.Max);
    }
    // A spray frozen in a fan around the emitter's up axis, as bright beads of its colour.
    for (const Particle_Effect* effect : parts.Effects)
    {
        const Transform& t = effect->Get_Transform();
        const glm::vec3 origin = To_Glm(t.Position()), up = To_Glm(t.Up()), side = To_Glm(t.Right()),
                        ahead = To_Glm(t.Forward());
        const float reach = std::max(0.05f, effect->Start_Speed * effect->Start_Lifetime);
        const float spread = glm::radians(std::clamp(effect->Spread_Angle, 10.0f, 80.0f));
        for (int i = 0; i < Sparkles; ++i)
        {
            const float f = (static_cast<float>(i) + 0.5f) / Sparkles;
            const float around = static_cast<float>(i) * 2.39996f; // the golden angle
            const float tilt = spread * std::sqrt(f);
            const glm::vec3 dir =
                up * std::cos(tilt) + (side * std::cos(around) + ahead * std::sin(around)) * std::sin(tilt);
            const glm::vec3 at = origin + dir * reach * (0.35f + 0.65f * f);
            const float size = std::max(0.01f, effect->Start_Size) * (2.8f - 1.4f * f);
            Scene_Draw_List::Mesh_Item item;
            item.Mesh = "sphere";
            item.Model = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(size));
            item.Base_Colour =
                Colour(effect->Start_Colour.r, effect->Start_Colour.g, effect->Start_Colour.b, 1.0f);
            item.Emission = Lit(effect->Start_Colour, 0.45f);
            item.Emission.a = 1.0f;
            add(std::move(item), at - glm::vec3(size * 0.5f), at + glm::vec3(size * 0.5f));
        }
    }
    if (items.empty())
        return false;
    // What the framing takes in: the item and what it sits on, where that is part of it.
    std::vector<std::pair<std::string, glm::mat4>> framed;
    for (const Scene_Draw_List::Mesh_Item& item : items)
        framed.emplace_back(item.Mesh, item.Model);
    const glm::vec3 own_lo = lo, own_hi = hi;
    for (const Renderer* r : parts.Bearers)
    {
        const Scene_Draw_List::Placement placed = Scene_Draw_List::Place(*r);
        lo = glm::min(lo, placed.Min);
        hi = glm::max(hi, placed.Max);
        framed.emplace_back(r->Mesh, placed.Model);
    }
    // The figure around the item, in one quiet colour; it does not widen the framing.
    const glm::vec3 keep_lo = lo, keep_hi = hi;
    for (const Ref<Game_Object>& ref : m_Icons->Figure())
    {
        const Game_Object* part = ref.Get();
        const Renderer* r = part ? part->Get_Component<Renderer>() : nullptr;
        if (!r || !r->Enabled())
            continue;
        const Scene_Draw_List::Placement placed = Scene_Draw_List::Place(*r);
        // What the item wholly covers (the bare foot inside a shoe) would only poke through it.
        const glm::vec3 slack(0.005f);
        if (glm::all(glm::greaterThanEqual(placed.Min, own_lo - slack)) &&
            glm::all(glm::lessThanEqual(placed.Max, own_hi + slack)))
            continue;
        Scene_Draw_List::Mesh_Item item;
        item.Mesh = r->Mesh;
        // A little slimmer than the body the pieces were made for, so what is worn close to
        // the skin (a cap of hair over the head's own) shows over it.
        glm::vec3 mlo, mhi;
        Scene_Draw_List::Mesh_Bounds(r->Mesh, mlo, mhi);
        const glm::vec3 middle = (mlo + mhi) * 0.5f;
        item.Model = placed.Model * glm::translate(glm::mat4(1.0f), middle) *
                     glm::scale(glm::mat4(1.0f), glm::vec3(Figure_Slimming)) *
                     glm::translate(glm::mat4(1.0f), -middle);
        item.Base_Colour = Figure_Colour;
        add(std::move(item), placed.Min, placed.Max);
    }
    lo = keep_lo, hi = keep_hi;

    // The item's front is its character's: the top of the tree the piece hangs in.
    const Game_Object* top = first;
    while (top->Parent())
        top = top->Parent();
    glm::vec3 front = To_Glm(top->Get_Transform().Forward());
    front.y = 0.0f;
    front = glm::dot(front, front) > 1e-6f ? glm::normalize(front) : glm::vec3(0.0f, 0.0f, 1.0f);
    const float yaw = glm::radians(entry->Yaw_Degrees), pitch = glm::radians(Pitch_Degrees);
    const glm::vec3 across = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), front));
    glm::vec3 towards_eye = front * std::cos(yaw) + across * std::sin(yaw);
    towards_eye = glm::normalize(towards_eye * std::cos(pitch) + glm::vec3(0.0f, std::sin(pitch), 0.0f));

    const glm::vec3 centre = (lo + hi) * 0.5f;
    const float radius = std::max(0.01f, glm::length(hi - lo) * 0.5f);
    const float distance = std::max(radius * 4.0f, Figure_Depth);
    const glm::vec3 eye = centre + towards_eye * distance;
    // Engine space is left-handed: right = up x forward; the view mirrors it into GL's.
    const glm::vec3 forward = -towards_eye;
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
    const glm::vec3 up = glm::cross(forward, right);
    glm::mat4 pose(1.0f);
    pose[0] = glm::vec4(right, 0.0f);
    pose[1] = glm::vec4(up, 0.0f);
    pose[2] = glm::vec4(forward, 0.0f);
    pose[3] = glm::vec4(eye, 1.0f);
    const glm::mat4 view = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);

    // Square framing of what the pieces fill on the picture, seen straight on.
    glm::vec2 vlo(1e30f), vhi(-1e30f);
    for (const auto& [mesh, model] : framed)
    {
        glm::vec3 mlo, mhi;
        Scene_Draw_List::Mesh_Bounds(mesh, mlo, mhi);
        for (int c = 0; c < 8; ++c)
        {
            const glm::vec3 corner{c & 1 ? mhi.x : mlo.x, c & 2 ? mhi.y : mlo.y, c & 4 ? mhi.z : mlo.z};
            const glm::vec4 v = view * model * glm::vec4(corner, 1.0f);
            vlo = glm::min(vlo, glm::vec2(v));
            vhi = glm::max(vhi, glm::vec2(v));
        }
    }
    const glm::vec2 mid = (vlo + vhi) * 0.5f;
    const float half =
        std::max(Min_Half_Size, std::max(vhi.x - vlo.x, vhi.y - vlo.y) * 0.5f * (1.0f + Margin));
    // Deep enough for the whole figure, which stands around the item.
    const glm::mat4 projection =
        glm::ortho(mid.x - half, mid.x + half, mid.y - half, mid.y + half, 0.01f, distance + Figure_Depth);

    Scene_Draw_List::View& v = m_List.Camera_View;
    v = Scene_Draw_List::View{};
    v.View_Matrix = view;
    v.Projection = projection;
    v.Position = eye;
    v.Forward = forward;
    // Far enough that the fog, which starts at a share of it, never reaches the item.
    v.Near_Clip = 0.01f;
    v.Far_Clip = 1000.0f;
    v.Transparent_Background = true;
    // Edges blend into the item's own colour rather than black when the picture shrinks.
    v.Clear_Colour = items.front().Base_Colour;
    v.Clear_Colour.a = 0.0f;
    v.Sky_Top = Colour(0.95f, 0.96f, 1.0f, 1.0f);
    v.Sky_Bottom = Colour(0.92f, 0.9f, 0.9f, 1.0f);
    // A key light from above the viewer's left shoulder.
    v.Light_Direction = glm::normalize(forward * 0.7f + glm::vec3(0.0f, -0.9f, 0.0f) + right * 0.45f);
    v.Light_Colour = glm::vec3(0.95f, 0.93f, 0.88f);
    v.Ambient = glm::vec3(0.55f, 0.55f, 0.6f);
    for (Scene_Draw_List::Mesh_Item& item : items)
        item.Camera_Distance = glm::dot(glm::vec3(item.Model[3]) - eye, forward);
    m_List.Meshes = std::move(items);
    return true;
}
