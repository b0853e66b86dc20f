#include "platform/physics/Pose_Tracker.h"

#include <cstring>

#include "platform/scene/Game_Object.h"

struct Pose_Tracker::Parent_Node
{
    const Game_Object* object = nullptr;
    int users = 0;
    uint64_t pass = 0;
    uint32_t version = 0;
    World_Pose world;
};

Pose_Tracker::Pose_Tracker() = default;
Pose_Tracker::~Pose_Tracker() = default;

Pose_Tracker::Local Pose_Tracker::Local_Of(const Game_Object& o)
{
    const Transform& t = o.Get_Transform();
    return {t.Local_Position(), t.Local_Rotation(), t.Local_Scale()};
}

Pose_Tracker::Parent_Node* Pose_Tracker::Acquire(const Game_Object* parent)
{
    if (!parent)
        return nullptr;
    auto& slot = m_Nodes[parent];
    if (!slot)
    {
        slot = std::make_unique<Parent_Node>();
        slot->object = parent;
    }
    ++slot->users;
    return slot.get();
}

void Pose_Tracker::Release(Parent_Node* node)
{
    if (node && --node->users == 0)
        m_Nodes.erase(node->object);
}

void Pose_Tracker::Update(Parent_Node& node)
{
    node.pass = m_Pass;
    // Only reached while a watched child still has this parent, so it is alive.
    World_Pose w = World_Pose::Of(*node.object);
    if (!(w == node.world))
    {
        node.world = w;
        ++node.version;
    }
}

void Pose_Tracker::Add(const Game_Object& object, uint32_t* handle, void* user, bool every_pass)
{
    if (*handle != No_Watch)
        Remove(handle);
    *handle = uint32_t(m_Watches.size());
    Watch& w = m_Watches.emplace_back();
    w.object = &object;
    w.handle = handle;
    w.user = user;
    w.every_pass = every_pass;
    Take(w);
}

void Pose_Tracker::Remove(uint32_t* handle)
{
    const uint32_t i = *handle;
    if (i == No_Watch)
        return;
    Release(m_Watches[i].node);
    if (i + 1 != m_Watches.size())
    {
        m_Watches[i] = m_Watches.back();
        *m_Watches[i].handle = i;
    }
    m_Watches.pop_back();
    *handle = No_Watch;
}

void Pose_Tracker::Refresh(uint32_t handle)
{
    if (handle != No_Watch)
        Take(m_Watches[handle]);
}

void Pose_Tracker::Take(Watch& w)
{
    const Game_Object& o = *w.object;
    if (o.Parent() != w.parent || (w.parent && !w.node))
    {
        Release(w.node);
        w.parent = o.Parent();
        w.node = Acquire(w.parent);
    }
    if (w.node)
    {
        Update(*w.node); // the caller may just have moved the parent
        w.node_version = w.node->version;
    }
    w.layer = o.Layer();
    w.local = Local_Of(o);
}

inline bool Pose_Tracker::Changed(Watch& w, bool full)
{
    const Game_Object& o = *w.object;
    bool changed = false;
    if (full && (o.Parent() != w.parent || o.Layer() != w.layer))
    {
        if (o.Parent() != w.parent)
        {
            Release(w.node);
            w.parent = o.Parent();
            w.node = Acquire(w.parent);
            if (w.node)
                w.node_version = w.node->version - 1; // differs whatever the node says
        }
        w.layer = o.Layer();
        changed = true;
    }
    const Local now = Local_Of(o);
    if (std::memcmp(&now, &w.local, sizeof(Local)) != 0)
    {
        w.local = now;
        changed = true;
    }
    if (w.node)
    {
        if (w.node->pass != m_Pass)
            Update(*w.node);
        if (w.node->version != w.node_version)
        {
            w.node_version = w.node->version;
            changed = true;
        }
    }
    return changed;
}

const std::vector<void*>& Pose_Tracker::Changed()
{
    constexpr size_t k_Ahead = 8;
    ++m_Pass;
    m_Changed.clear();
    const size_t n = m_Watches.size();
    Watch* watches = m_Watches.data();
    const size_t sweep = m_Pass % Sweep_Passes;
    for (size_t i = 0; i < n; ++i)
    {
        // The objects lie all over memory: ask for them a few watches ahead.
        if (i + k_Ahead < n)
        {
            const Watch& ahead = watches[i + k_Ahead];
            const char* t = reinterpret_cast<const char*>(&ahead.object->Get_Transform());
            __builtin_prefetch(t);
            __builtin_prefetch(t + sizeof(Transform) - 1);
        }
        Watch& w = watches[i];
        // A watch's sweep turn follows its place in the list; a watch moved by a removal
        // may wait a few passes more.
        if (Changed(w, w.every_pass || i % Sweep_Passes == sweep))
            m_Changed.push_back(w.user);
    }
    return m_Changed;
}

World_Pose Pose_Tracker::Pose(uint32_t handle) const
{
    const Watch& w = m_Watches[handle];
    if (!w.node)
        return {w.local.position, w.local.rotation, w.local.scale};
    return w.node->world.Child(w.local.position, w.local.rotation, w.local.scale);
}
