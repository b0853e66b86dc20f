#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/World_Pose.h"
#include "platform/scene/Pose_Listener.h"

class Game_Object;

// Finds the watched objects whose world pose (or layer) changed since they were last looked
// at. The watched transforms tell the tracker when they are set, so a pass looks only at
// those: a level full of props that stand still costs nothing per step.
class Pose_Tracker final : public Pose_Listener
{
public:
    Pose_Tracker() = default;
    ~Pose_Tracker();
    Pose_Tracker(const Pose_Tracker&) = delete;
    Pose_Tracker& operator=(const Pose_Tracker&) = delete;

    static constexpr uint32_t No_Watch = ~0u;
    // Watches added with every_pass false look at the layer once in this many passes (the
    // pose every pass): the layer sits apart from the transform in memory.
    static constexpr uint32_t Sweep_Passes = 4;

    // `handle` is where the caller keeps the watch's index; the tracker updates it when the
    // watch moves in its list. `user` comes back from Changed().
    void Add(const Game_Object& object, uint32_t* handle, void* user, bool every_pass = true);
    void Remove(uint32_t* handle);
    // Takes the current state without reporting it (the caller moved the object itself).
    void Refresh(uint32_t handle);
    // The users whose objects changed since the last pass, in watch order; their watches
    // take the new state.
    const std::vector<void*>& Changed();
    // The world pose as last seen.
    const World_Pose& Pose(uint32_t handle) const { return m_Watches[handle].pose; }

    void Pose_Changed(const Game_Object& object) override;

private:
    struct Watch
    {
        const Game_Object* object = nullptr;
        uint32_t* handle = nullptr;
        void* user = nullptr;
        int layer = 0;
        bool every_pass = true;
        bool queued = false;
        World_Pose pose;
    };

    void Take(Watch& w);

    std::vector<Watch> m_Watches;
    // The handles of each watched object's watches.
    std::unordered_map<const Game_Object*, std::vector<uint32_t*>> m_By_Object;
    // Objects told of since the last pass (repeats allowed), and the next pass's.
    std::vector<const Game_Object*> m_Told;
    std::vector<const Game_Object*> m_Told_Next;
    std::vector<uint32_t> m_Candidates;
    std::vector<void*> m_Changed;
    uint32_t m_Pass = 0;
};
