/*
 * Copies an object with its whole subtree and makes references inside the copy point at the copy.
 * The first pass builds the new tree, copies component fields as they are and records which
 * original became which copy. The second pass runs once the tree is attached, looks up the target
 * of each reference field and swaps in its copy. References to anything outside the copied subtree
 * are left as they were. No hooks are run here, and m_Constructed stays false on the copies.
 */
#include "platform/scene/Object_Copier.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace
{
// Original to copy, sorted by original for lookup.
class Copy_Map
{
public:
    void Add(const void* original, void* copy) { m_Pairs.emplace_back(original, copy); }
    // Must run after the last Add and before the first Find, which is a binary search and needs
    // sorted pairs.
    void Seal() { std::sort(m_Pairs.begin(), m_Pairs.end()); }
    void* Find(const void* original) const
    {
        auto it = std::lower_bound(m_Pairs.begin(), m_Pairs.end(),
                                   std::pair<const void*, void*>(original, nullptr));
        return it != m_Pairs.end() && it->first == original ? it->second : nullptr;
    }
    void Clear() { m_Pairs.clear(); }

private:
    std::vector<std::pair<const void*, void*>> m_Pairs;
};

// Most fields hold no reference at all; knowing that once per type keeps copies cheap.
bool Has_References(const Type_Info* t)
{
    switch (t->kind)
    {
    case Value_Kind::Object_Ref:
    case Value_Kind::Component_Ref:
    case Value_Kind::Callback:
        return true;
    case Value_Kind::List:
    case Value_Kind::Map:
        // For a map this is the value type; keys are not considered, and Remap visits only values
        // as well.
        return Has_References(t->element);
    case Value_Kind::Record:
    {
        static std::unordered_map<const Type_Info*, bool> cache;
        auto it = cache.find(t);
        if (it != cache.end())
            return it->second;
        cache[t] = false; // a record that lists itself stops here
        bool any = false;
        for (auto& f : t->fields)
            any = any || Has_References(f.type);
        cache[t] = any;
        return any;
    }
    default:
        return false;
    }
}

// Which fields of a component class hold references to remap, worked out with its first
// copy (main thread only).
const std::vector<const Field_Info*>& Reference_Fields(const Component_Type& type)
{
    struct Entry
    {
        bool known = false;
        std::vector<const Field_Info*> fields;
    };
    static std::vector<Entry> by_type; // by type id
    const size_t id = size_t(type.id);
    if (id >= by_type.size())
        by_type.resize(id + 1);
    Entry& e = by_type[id];
    if (!e.known)
    {
        for (auto& f : type.fields)
            if (Has_References(f.type))
                e.fields.push_back(&f);
        e.known = true;
    }
    return e.fields;
}

// Walks a value by its type and replaces references whose target has a copy. Say A and B are
// copied, and a list holds A, B and an outside object X: it ends as copy of A, copy of B, X. Null
// references are skipped.
void Remap(const Type_Info* t, void* address, const Copy_Map& objects, const Copy_Map& components)
{
    switch (t->kind)
    {
    case Value_Kind::Object_Ref:
        if (void* target = t->ref_get(address))
            if (void* copy = objects.Find(target))
                t->ref_set(address, copy);
        return;
    case Value_Kind::Component_Ref:
        if (void* target = t->ref_get(address))
            if (void* copy = components.Find(target))
                t->ref_set(address, copy);
        return;
    case Value_Kind::Callback:
    {
        // A callback can refer to the tree twice, through its target component and through an
        // object passed as argument; the two are looked up in separate maps.
        auto& cb = *static_cast<Scene_Callback*>(address);
        if (Component* target = cb.target.Get())
            if (void* copy = components.Find(target))
                cb.target = Ref<Component>(static_cast<Component*>(copy));
        if (cb.arg.kind == Variant::Kind::Object && cb.arg.object)
            if (void* copy = objects.Find(cb.arg.object))
                cb.arg.object = static_cast<Game_Object*>(copy);
        return;
    }
    case Value_Kind::List:
    {
        if (!Has_References(t->element))
            return;
        const size_t n = t->list_size(address);
        for (size_t i = 0; i < n; ++i)
            Remap(t->element, t->list_at(address, i), objects, components);
        return;
    }
    case Value_Kind::Map:
    {
        if (!Has_References(t->element))
            return;
        const size_t n = t->map_size(address);
        for (size_t i = 0; i < n; ++i)
            Remap(t->element, t->map_value_at(address, i), objects, components);
        return;
    }
    case Value_Kind::Record:
        for (auto& f : t->fields)
            if (Has_References(f.type))
                Remap(f.type, f.Address(address), objects, components);
        return;
    default:
        return;
    }
}
} // namespace

Game_Object* Object_Copier::Copy(Engine& engine, const Game_Object& original, Game_Object* parent,
                                 Scene* scene)
{
    // The scene counts only when there is no parent; otherwise the copy joins the parent's scene.
    if (!parent && !scene)
        scene = engine.Main_Scene();
    if (!parent && !scene)
        return nullptr;

    // Scene loads copy a prefab for every instance: the lists keep their room from one copy
    // to the next. A copy made while another is under way (a constructor that copies) gets
    // lists of its own.
    struct Scratch
    {
        Copy_Map objects, components;
        std::vector<Component*> to_remap;
        bool busy = false;
    };
    static Scratch shared;
    Scratch own;
    // While the shared lists are in use, an inner copy works on its own; clearing the shared ones
    // would lose the pairs the outer copy has collected so far.
    Scratch& scratch = shared.busy ? own : shared;
    scratch.busy = true;
    scratch.objects.Clear();
    scratch.components.Clear();
    scratch.to_remap.clear();
    // Gives the lists back on every way out, the early return and exceptions included; left busy,
    // the shared lists would not be used again.
    struct Release
    {
        Scratch& s;
        ~Release() { s.busy = false; }
    } release{scratch};
    Copy_Map& objects = scratch.objects;
    Copy_Map& components = scratch.components;
    std::vector<Component*>& to_remap = scratch.to_remap;

    Scene* target_scene = parent ? parent->m_Scene : scene;
    // The root is attached last, so copying an object under itself cannot see its own copy.
    auto copy_tree = [&](auto& self, const Game_Object& src,
                         Game_Object* into) -> std::unique_ptr<Game_Object>
    {
        auto obj = std::make_unique<Game_Object>(src.m_Name, target_scene);
        Game_Object* o = obj.get();
        o->m_Tag = src.m_Tag;
        o->m_Layer = src.m_Layer;
        o->m_Static = src.m_Static;
        o->m_Active_Self = src.m_Active_Self;
        // The upward link is set at once, but the parent's list does not hold the new root until
        // the tree is complete.
        o->m_Parent = into;
        const Transform& st = src.m_Transform;
        o->m_Transform.Set_Local_Position(st.Local_Position());
        o->m_Transform.Set_Local_Rotation(st.Local_Rotation());
        o->m_Transform.Set_Local_Scale(st.Local_Scale());
        objects.Add(&src, o);

        o->m_Components.reserve(src.m_Components.size());
        for (auto& sc : src.m_Components)
        {
            const Component_Type& type = sc->Type();
            // A component that cannot be created is left out and gets no pair, so references to it
            // keep pointing at the original.
            if (!type.create)
                continue;
            std::unique_ptr<Component> made = type.create();
            Component* c = made.get();
            o->Attach_Component(std::move(made), type);
            c->Set_Enabled(sc->Enabled()); // unconstructed: no hooks
            const void* from = type.Field_Base(static_cast<const Component*>(sc.get()));
            void* to = type.Field_Base(c);
            // Reference fields still point at the originals after this. They cannot be remapped
            // yet, since the target may be a later sibling with no copy so far.
            for (auto& f : type.fields)
                f.type->copy(f.Address(to), f.Address(from));
            components.Add(sc.get(), c);
            if (!Reference_Fields(type).empty())
                to_remap.push_back(c);
        }
        o->m_Children.reserve(src.m_Children.size());
        for (auto& ch : src.m_Children)
            o->m_Children.push_back(self(self, *ch, o));
        return obj;
    };
    std::unique_ptr<Game_Object> made = copy_tree(copy_tree, original, parent);
    Game_Object* root = made.get();
    if (parent)
        parent->m_Children.push_back(std::move(made));
    else
        scene->m_Roots.push_back(std::move(made));
    // Constructing an object does not move the version; without this, a copied tree with no
    // components would go unnoticed.
    Game_Object::Structure_Changed();

    // With no reference fields to visit there are no lookups, so the sorting is skipped too.
    if (to_remap.empty())
        return root;
    objects.Seal();
    components.Seal();
    for (Component* c : to_remap)
    {
        const Component_Type& type = c->Type();
        void* base = type.Field_Base(c);
        for (const Field_Info* f : Reference_Fields(type))
            Remap(f->type, f->Address(base), objects, components);
    }
    return root;
}
