#include "platform/physics/Pose_Tracker.h"

#include "platform/util/Std_Compat.h"
#include <algorithm>

#include "platform/scene/Game_Object.h"

namespace
{
// Inlined here: the pass reads each transform straight into the comparison.
inline World_Pose Read(const Game_Object& o)
{
    const Transform& t = o.Get_Transform();
    return {t.Position(), t.Rotation(), t.Lossy_Scale()};
}

uint32_t Bits(float f)
{
    return Std_Compat::Bit_Cast<uint32_t>(f);
}

// Bit for bit and without a branch per value; compared from registers, since a copy on
// the stack read back in other widths stalls the loads.
inline bool Differs(const World_Pose& a, const World_Pose& b)
{
    const uint32_t d = (Bits(a.position.x) ^ Bits(b.position.x)) | (Bits(a.position.y) ^ Bits(b.position.y)) |
                       (Bits(a.position.z) ^ Bits(b.position.z)) | (Bits(a.rotation.x) ^ Bits(b.rotation.x)) |
                       (Bits(a.rotation.y) ^ Bits(b.rotation.y)) | (Bits(a.rotation.z) ^ Bits(b.rotation.z)) |
                       (Bits(a.rotation.w) ^ Bits(b.rotation.w)) | (Bits(a.scale.x) ^ Bits(b.scale.x)) |
                       (Bits(a.scale.y) ^ Bits(b.scale.y)) | (Bits(a.scale.z) ^ Bits(b.scale.z));
    return d != 0;
}
} // namespace

Pose_Tracker::~Pose_Tracker()
{
    for (auto& [object, handles] : m_By_Object)
        if (object->Get_Transform().Get_Pose_Listener() == this)
            const_cast<Game_Object*>(object)->Get_Transform().Set_Pose_Listener(nullptr);
}

void Pose_Tracker::Pose_Changed(const Game_Object& object)
{
    // A limb set again and again in one frame (the leg solver) is told of each time; once
    // in a row is enough, as a pass looks at each watch once anyway.
    if (m_Told.empty() || m_Told.back() != &object)
        m_Told.push_back(&object);
}

void Pose_Tracker::Add(const Game_Object& object, uint32_t* handle, void* user, bool every_pass)
{
    if (*handle != No_Watch)
        Remove(handle);
    m_By_Object[&object].push_back(handle);
    const_cast<Game_Object&>(object).Get_Transform().Set_Pose_Listener(this);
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
    const Game_Object* object = m_Watches[i].object;
    if (auto it = m_By_Object.find(object); it != m_By_Object.end())
    {
        auto& handles = it->second;
        handles.erase(std::remove(handles.begin(), handles.end(), handle), handles.end());
        if (handles.empty())
        {
            m_By_Object.erase(it);
            if (object->Get_Transform().Get_Pose_Listener() == this)
                const_cast<Game_Object*>(object)->Get_Transform().Set_Pose_Listener(nullptr);
        }
    }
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
    w.layer = w.object->Layer();
    w.pose = Read(*w.object);
}

const std::vector<void*>& Pose_Tracker::Changed()
{
    const uint32_t sweep = ++m_Pass % Sweep_Passes;
    m_Changed.clear();
    m_Candidates.clear();
    for (const Game_Object* object : m_Told)
    {
        auto it = m_By_Object.find(object);
        if (it == m_By_Object.end())
            continue; // no longer watched
        for (uint32_t* handle : it->second)
        {
            Watch& w = m_Watches[*handle];
            if (!w.queued)
            {
                w.queued = true;
                m_Candidates.push_back(*handle);
            }
        }
    }
    m_Told.clear();
    // Reported in watch order, as a pass over every watch would.
    std::sort(m_Candidates.begin(), m_Candidates.end());
    for (const uint32_t i : m_Candidates)
    {
        Watch& w = m_Watches[i];
        w.queued = false;
        bool changed = false;
        // A watch's sweep turn follows its place in the list; one moved by a removal may
        // wait a few passes more. Until its turn it stays on the list.
        if (w.object->Layer() != w.layer)
        {
            if (w.every_pass || i % Sweep_Passes == sweep)
            {
                w.layer = w.object->Layer();
                changed = true;
            }
            else
                m_Told_Next.push_back(w.object);
        }
        // Reading the pose leaves the transform clean, so its next change is told again.
        const World_Pose now = Read(*w.object);
        if (Differs(now, w.pose))
        {
            w.pose = now;
            changed = true;
        }
        if (changed)
            m_Changed.push_back(w.user);
    }
    m_Told.swap(m_Told_Next);
    return m_Changed;
}
