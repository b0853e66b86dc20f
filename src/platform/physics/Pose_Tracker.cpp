#include "platform/physics/Pose_Tracker.h"

#include <bit>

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
    return std::bit_cast<uint32_t>(f);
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
    constexpr size_t k_Ahead = 8;
    const uint32_t sweep = ++m_Pass % Sweep_Passes;
    m_Changed.clear();
    const size_t n = m_Watches.size();
    Watch* watches = m_Watches.data();
    for (size_t i = 0; i < n; ++i)
    {
        // The objects lie all over memory: ask for them a few watches ahead.
        if (i + k_Ahead < n)
        {
            const char* t = reinterpret_cast<const char*>(&watches[i + k_Ahead].object->Get_Transform());
            __builtin_prefetch(t);
            __builtin_prefetch(t + sizeof(Transform) - 1);
        }
        Watch& w = watches[i];
        bool changed = false;
        // A watch's sweep turn follows its place in the list; one moved by a removal may
        // wait a few passes more.
        if ((w.every_pass || i % Sweep_Passes == sweep) && w.object->Layer() != w.layer)
        {
            w.layer = w.object->Layer();
            changed = true;
        }
        const World_Pose now = Read(*w.object);
        if (Differs(now, w.pose))
        {
            w.pose = now;
            changed = true;
        }
        if (changed)
            m_Changed.push_back(w.user);
    }
    return m_Changed;
}
