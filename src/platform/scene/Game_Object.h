#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Life_Token.h"
#include "platform/scene/Object_List.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/util/Assert.h"
#include "platform/util/Std_Compat.h"

class Engine;
class Scene;
class Collider;
struct Component_Type;

// An object of a scene: name, tag, layer, active flag, ordered children, a transform and the
// components it owns. Objects are created through Engine (or loaded from a scene file) and
// destroyed with Engine::Destroy, which takes effect at the end of the frame.
class Game_Object
{
public:
    Game_Object(std::string name, Scene* scene);
    ~Game_Object();
    Game_Object(const Game_Object&) = delete;
    Game_Object& operator=(const Game_Object&) = delete;

    // Made and freed by the thousand with every level: from the block pool.
    static void* operator new(std::size_t size) { return Small_Block_Pool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Small_Block_Pool::Free(p, size); }

    const std::string& Name() const { return m_Name; }
    void Set_Name(std::string name) { m_Name = std::move(name); }
    const std::string& Tag() const { return m_Tag; }
    void Set_Tag(std::string tag) { m_Tag = std::move(tag); }
    bool Compare_Tag(std::string_view tag) const { return m_Tag == tag; }
    int Layer() const { return m_Layer; }
    void Set_Layer(int layer)
    {
        if (layer == m_Layer)
            return;
        m_Layer = layer;
        m_Transform.Notify_Pose_Listener();
    }
    // Scenery that never moves, turns, crushes or switches on and off after loading ("static":
    // true in a scene file): the renderer may merge it, the engine may skip it when it ticks.
    // The flag covers the object's whole subtree.
    bool Is_Static_Self() const { return m_Static; }
    bool Is_Static() const;
    void Set_Static(bool is_static) { m_Static = is_static; }

    bool Active_Self() const { return m_Active_Self; }
    bool Active_In_Hierarchy() const { return m_Active_In_Hierarchy; }
    void Set_Active(bool active);
    bool Is_Destroyed() const { return !m_Life->alive; }
    bool Is_Destroy_Pending() const { return m_Destroy_Pending; }

    Transform& Get_Transform() { return m_Transform; }
    const Transform& Get_Transform() const { return m_Transform; }
    Scene* Get_Scene() const { return m_Scene; }
    // The engine of the object's scene.
    Engine& Get_Engine() const;

    // Hierarchy. Re-parenting keeps the world pose unless keep_world is false.
    Game_Object* Parent() const { return m_Parent; }
    size_t Child_Count() const { return m_Children.size(); }
    Game_Object* Child(size_t i) const
    {
        STOMP_ASSERT(i < m_Children.size(), "a child was asked for past the last one");
        return m_Children[i].get();
    }
    void Set_Parent(Game_Object* parent, bool keep_world = true);
    int Sibling_Index() const;
    void Set_Sibling_Index(int index);
    // "A/B/C": a path of child names below this object. Of two children with one name, one not
    // destroyed this frame is found first.
    Game_Object* Find_Child(std::string_view path) const;
    bool Is_Descendant_Of(const Game_Object* ancestor) const;
    // Path of names from the scene root, "UI/Game_Screen/Coins".
    std::string Path() const;

    // Components.
    Component* Add_Component(const Component_Type& type);
    template <class T> T* Add_Component();
    size_t Component_Count() const { return m_Components.size(); }
    Component* Component_At(size_t i) const
    {
        STOMP_ASSERT(i < m_Components.size(), "a component was asked for past the last one");
        return m_Components[i].get();
    }
    Component* Get_Component(const Component_Type& type) const;
    template <class T> T* Get_Component() const;
    template <class T> std::vector<T*> Get_Components() const;
    // Depth-first pre-order, this object first.
    template <class T> T* Get_Component_In_Children(bool include_inactive = false) const;
    template <class T> std::vector<T*> Get_Components_In_Children(bool include_inactive = false) const;
    // The first T, depth-first from this object over objects active themselves, for which
    // keep(t) holds; null for none. Stops there, without a list made.
    template <class T, class Keep> T* Find_Component_In_Children(Keep&& keep) const;
    template <class T> T* Get_Component_In_Parent() const;

    // Delivered to every component of this object.
    void Send_Trigger_Enter(Collider& other);
    void Send_Trigger_Exit(Collider& other);

    const std::shared_ptr<Life_Token>& Life() const { return m_Life; }

    // Moves on with every change, anywhere, to which objects exist, which hang below which and
    // in what order, which are active, and which components they carry. A list of components
    // found below an object still holds while this is unchanged.
    static uint64_t Structure_Version() { return s_Structure_Version; }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class Scene_Loader;
    friend class Object_Copier;

    // The first T, depth-first pre-order, over objects active themselves unless
    // include_inactive, for which keep(t) holds; null for none.
    template <class T, class Keep> T* First_Component(bool include_inactive, Keep& keep) const;
    // Depth-first pre-order, over objects active themselves unless include_inactive.
    template <class T> void Collect_Components(bool include_inactive, std::vector<T*>& out) const;
    void Refresh_Active_State(bool parent_active);
    void Attach_Component(std::unique_ptr<Component> component, const Component_Type& type);
    static void Structure_Changed() { ++s_Structure_Version; }

    static inline uint64_t s_Structure_Version = 0;

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_Static = false;
    bool m_Active_Self = true;
    bool m_Active_In_Hierarchy = false;
    bool m_Constructed = false; // false while a loader or copier is still building the tree
    bool m_Destroy_Pending = false;
    int m_Routine_Count = 0;
    Scene* m_Scene = nullptr;
    Game_Object* m_Parent = nullptr;
    Object_List m_Children;
    Component_List m_Components;
    Transform m_Transform{this};
    std::shared_ptr<Life_Token> m_Life;
};

//-----------------------------------------------------------------------------
// Templates
//-----------------------------------------------------------------------------

namespace Component_Is_Detail
{
// By type id: 1 is a T, 0 is not, -1 not asked yet. Ready before any constructor runs, so a
// lookup needs no first-use check (main thread only).
template <class T> STOMP_CONSTINIT_VECTOR inline std::vector<int8_t> g_Known;

template <class T> [[gnu::noinline]] bool Learn(const Component* c)
{
    std::vector<int8_t>& known = g_Known<T>;
    const size_t id = size_t(c->Type().id);
    if (id >= known.size())
        known.resize(id + 1, -1);
    known[id] = dynamic_cast<const T*>(c) ? 1 : 0;
    return known[id] == 1;
}
} // namespace Component_Is_Detail

// Whether c is a T. Lookups run every frame, so the answer for each component class is
// worked out once with dynamic_cast and then read from a table (main thread only).
template <class T> bool Component_Is(const Component* c)
{
    if constexpr (std::is_base_of_v<Component, T>)
    {
        const std::vector<int8_t>& known = Component_Is_Detail::g_Known<T>;
        const size_t id = size_t(c->Type().id);
        if (id < known.size())
            if (const int8_t k = known[id]; k >= 0)
                return k == 1;
        return Component_Is_Detail::Learn<T>(c);
    }
    else
        return dynamic_cast<const T*>(c) != nullptr;
}

template <class T> T* Component_As(Component* c)
{
    if constexpr (std::is_base_of_v<Component, T>)
        return Component_Is<T>(c) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

template <class T> T* Game_Object::Add_Component()
{
    return static_cast<T*>(Add_Component(Component_Type_Of<T>()));
}

template <class T> T* Game_Object::Get_Component() const
{
    for (auto& c : m_Components)
        if (auto* t = Component_As<T>(c.get()))
            return t;
    return nullptr;
}

template <class T> std::vector<T*> Game_Object::Get_Components() const
{
    std::vector<T*> out;
    for (auto& c : m_Components)
        if (auto* t = Component_As<T>(c.get()))
            out.push_back(t);
    return out;
}

template <class T> T* Game_Object::Get_Component_In_Children(bool include_inactive) const
{
    if (!include_inactive && !m_Active_In_Hierarchy)
        return nullptr;
    auto any = [](const T&) { return true; };
    return First_Component<T>(include_inactive, any);
}

template <class T> std::vector<T*> Game_Object::Get_Components_In_Children(bool include_inactive) const
{
    std::vector<T*> out;
    if (!include_inactive && !m_Active_In_Hierarchy)
        return out;
    Collect_Components(include_inactive, out);
    return out;
}

// Asked of every prop as a level starts: a plain recursion, no visitor per object.
template <class T> void Game_Object::Collect_Components(bool include_inactive, std::vector<T*>& out) const
{
    if (!include_inactive && !m_Active_Self)
        return;
    for (auto& c : m_Components)
        if (auto* t = Component_As<T>(c.get()))
            out.push_back(t);
    for (auto& child : m_Children)
        child->Collect_Components(include_inactive, out);
}

template <class T, class Keep> T* Game_Object::Find_Component_In_Children(Keep&& keep) const
{
    return First_Component<T>(false, keep);
}

template <class T, class Keep> T* Game_Object::First_Component(bool include_inactive, Keep& keep) const
{
    if (!include_inactive && !m_Active_Self)
        return nullptr;
    for (auto& c : m_Components)
        if (T* t = Component_As<T>(c.get()); t && keep(*t))
            return t;
    for (auto& child : m_Children)
        if (T* t = child->template First_Component<T>(include_inactive, keep))
            return t;
    return nullptr;
}

template <class T> T* Game_Object::Get_Component_In_Parent() const
{
    for (const Game_Object* o = this; o; o = o->m_Parent)
        if (T* t = o->Get_Component<T>())
            return t;
    return nullptr;
}

template <class T> T* Component::Get_Component() const
{
    return m_Object->Get_Component<T>();
}
