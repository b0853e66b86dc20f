/*
 * Keeps a scene's object tree consistent while objects are switched on and off, moved, searched
 * and given components. An object sits in its parent's m_Children or, without a parent, in its
 * scene's m_Roots, and that list owns it. Set_Active and Set_Parent both hand over to
 * Refresh_Active_State, which works the active state down the subtree and tells the engine where
 * it changed. Until m_Constructed is set they leave that step out. Changes to the tree, the active
 * state or the component lists move a shared version on, which tells holders of looked-up lists to
 * look again.
 */
#include "platform/scene/Game_Object.h"

#include <algorithm>

#include "platform/reflect/Component_Type.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

Engine& Game_Object::Get_Engine() const
{
    STOMP_ASSERT(m_Scene, "an object outside every scene has no engine");
    return m_Scene->Get_Engine();
}

Game_Object::Game_Object(std::string name, Scene* scene)
    : m_Name(std::move(name)), m_Scene(scene), m_Life(Life_Token::Make())
{
}

Game_Object::~Game_Object()
{
    // Cleared in the body because members are destroyed after it: handles already answer "gone"
    // while the children and components are being freed.
    m_Life->alive = false;
    Structure_Changed();
    // Children and components go with us; their tokens are cleared by their destructors.
}

void Game_Object::Set_Active(bool active)
{
    if (m_Active_Self == active)
        return;
    m_Active_Self = active;
    Structure_Changed();
    if (!m_Constructed)
        return;
    Refresh_Active_State(m_Parent ? m_Parent->m_Active_In_Hierarchy : true);
}

// An object is active in the hierarchy when it is active itself and its parent is active in the
// hierarchy. The walk stops where the result stays the same, as the subtree depends on nothing
// else from above: a child with m_Active_Self false stays off when its parent is switched on, and
// nothing below it is visited.
void Game_Object::Refresh_Active_State(bool parent_active)
{
    const bool now = parent_active && m_Active_Self;
    if (now == m_Active_In_Hierarchy)
        return;
    m_Active_In_Hierarchy = now;
    Structure_Changed();
    Engine* engine = Engine::Current();
    if (now)
    {
        if (engine)
            engine->Object_Became_Active(*this);
        // The flag is read again for each child instead of passing true: if a call made on the way
        // switches this object off, the remaining children are given false.
        for (size_t i = 0; i < m_Children.size(); ++i)
            m_Children[i]->Refresh_Active_State(m_Active_In_Hierarchy);
    }
    else
    {
        // The reverse of switching on: the engine hears of the children before it hears of this
        // object.
        for (size_t i = 0; i < m_Children.size(); ++i)
            m_Children[i]->Refresh_Active_State(false);
        if (engine)
            engine->Object_Became_Inactive(*this);
    }
}

void Game_Object::Set_Parent(Game_Object* parent, bool keep_world)
{
    // An object placed below itself would close a loop, and the walks up m_Parent would never end.
    if (parent == m_Parent || parent == this || (parent && parent->Is_Descendant_Of(this)))
        return;
    Vec3 world_pos = m_Transform.Position();
    Quat world_rot = m_Transform.Rotation();
    Vec3 world_scale = m_Transform.Lossy_Scale();

    // Take ownership out of the old place.
    std::unique_ptr<Game_Object> self;
    auto take = [&](Object_List& from)
    {
        auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
        if (it != from.end())
        {
            self = std::move(*it);
            from.erase(it);
        }
    };
    if (m_Parent)
        take(m_Parent->m_Children);
    else if (m_Scene)
        take(m_Scene->m_Roots);
    // Not found in its owner's list: leave with parent, scene and version untouched.
    if (!self)
        return;

    m_Parent = parent;
    Structure_Changed();
    if (parent)
    {
        m_Scene = parent->m_Scene;
        parent->m_Children.push_back(std::move(self));
    }
    else if (m_Scene)
        m_Scene->m_Roots.push_back(std::move(self));

    m_Transform.Mark_World_Dirty();
    if (keep_world)
    {
        m_Transform.Set_Position(world_pos);
        m_Transform.Set_Rotation(world_rot);
        // Per axis, local scale is world scale over the new parent's: world 6 under a parent of 2
        // gives 3. Where the parent's axis is 0, the world value is used as it is.
        Vec3 ps = parent ? parent->m_Transform.Lossy_Scale() : Vec3::One();
        auto safe_div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        m_Transform.Set_Local_Scale(
            {safe_div(world_scale.x, ps.x), safe_div(world_scale.y, ps.y), safe_div(world_scale.z, ps.z)});
    }
    if (m_Constructed)
        Refresh_Active_State(parent ? parent->m_Active_In_Hierarchy : true);
}

int Game_Object::Sibling_Index() const
{
    // An object without a parent must have a scene here, as its siblings are the scene's roots.
    const auto& list = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return int(i);
    return -1;
}

void Game_Object::Set_Sibling_Index(int index)
{
    auto& list = m_Parent ? m_Parent->m_Children : m_Scene->m_Roots;
    int cur = Sibling_Index();
    if (cur < 0)
        return;
    // The index is the place held after the move: in A B C D, moving A to 2 leaves B C D, then
    // inserts before D for B C A D. Clamping to size - 1 keeps the insert within the shortened
    // list.
    index = std::clamp(index, 0, int(list.size()) - 1);
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
    Structure_Changed();
}

Game_Object* Game_Object::Find_Child(std::string_view path) const
{
    // Each turn resolves one name: "A/B" finds A below this object, then B below A. An empty path
    // never moves cur, so the result is null and not this object.
    const Game_Object* cur = this;
    while (!path.empty() && cur)
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // A child on its way out (destroyed this frame) is found only when no other has the name:
        // a list rebuilt in the same frame is found as it now stands.
        const Game_Object* next = nullptr;
        for (auto& c : cur->m_Children)
            if (c->m_Name == part)
            {
                if (!c->m_Destroy_Pending)
                {
                    next = c.get();
                    break;
                }
                if (!next)
                    next = c.get();
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Game_Object*>(cur == this ? nullptr : cur);
}

bool Game_Object::Is_Descendant_Of(const Game_Object* ancestor) const
{
    for (const Game_Object* p = m_Parent; p; p = p->m_Parent)
        if (p == ancestor)
            return true;
    return false;
}

bool Game_Object::Is_Static() const
{
    for (const Game_Object* o = this; o; o = o->m_Parent)
        if (o->m_Static)
            return true;
    return false;
}

std::string Game_Object::Path() const
{
    std::string p = m_Name;
    for (const Game_Object* o = m_Parent; o; o = o->m_Parent)
        p = o->m_Name + "/" + p;
    return p;
}

Component* Game_Object::Add_Component(const Component_Type& type)
{
    if (!type.create)
        return nullptr;
    std::unique_ptr<Component> c = type.create();
    Component* raw = c.get();
    Attach_Component(std::move(c), type);
    if (m_Constructed && m_Active_In_Hierarchy)
        if (Engine* e = Engine::Current())
        {
            e->Object_Became_Active(*this); // awakes and enables only what has not run yet
        }
    return raw;
}

void Game_Object::Attach_Component(std::unique_ptr<Component> component, const Component_Type& type)
{
    component->m_Object = this;
    component->m_Type = &type;
    m_Components.push_back(std::move(component));
    Structure_Changed();
}

Component* Game_Object::Get_Component(const Component_Type& type) const
{
    for (auto& c : m_Components)
        if (type.is_instance(c.get()))
            return c.get();
    return nullptr;
}

void Game_Object::Send_Trigger_Enter(Collider& other)
{
    // Indexing with the size read each turn lets a handler add components; a new one gets the
    // event in the same pass.
    for (size_t i = 0; i < m_Components.size(); ++i)
        if (!m_Components[i]->Is_Destroyed())
            m_Components[i]->On_Trigger_Enter(other);
}

void Game_Object::Send_Trigger_Exit(Collider& other)
{
    for (size_t i = 0; i < m_Components.size(); ++i)
        if (!m_Components[i]->Is_Destroyed())
            m_Components[i]->On_Trigger_Exit(other);
}
