#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/World_Pose.h"

class Game_Object;

// Finds the watched objects that moved (or changed parent or layer) since they were last
// looked at, without working out every world pose. Each watch keeps its object's local
// values and the version of its parent's world pose; a parent's pose is worked out once per
// pass for all its children. Watches sit side by side, so a pass over a level of static
// objects costs little more than reading each object's transform once.
class Pose_Tracker
{
public:
    Pose_Tracker();
    ~Pose_Tracker();
    Pose_Tracker(const Pose_Tracker&) = delete;
    Pose_Tracker& operator=(const Pose_Tracker&) = delete;

    static constexpr uint32_t No_Watch = ~0u;
    // Watches added with every_pass false look at parent and layer once in this many passes
    // (the local values every pass): those sit apart from the transform in memory.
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
    World_Pose Pose(uint32_t handle) const;

    size_t Watch_Count() const { return m_Watches.size(); }
    size_t Parent_Count() const { return m_Nodes.size(); }

private:
    struct Parent_Node;
    // Compared bit for bit; no hidden padding.
    struct Local
    {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    struct Watch
    {
        const Game_Object* object = nullptr;
        uint32_t* handle = nullptr;
        void* user = nullptr;
        const Game_Object* parent = nullptr;
        Parent_Node* node = nullptr; // of parent
        uint32_t node_version = 0;
        int layer = 0;
        bool every_pass = true;
        Local local;
    };

    static Local Local_Of(const Game_Object& o);
    Parent_Node* Acquire(const Game_Object* parent);
    void Release(Parent_Node* node);
    void Update(Parent_Node& node);
    void Take(Watch& w);
    bool Changed(Watch& w, bool full);

    std::vector<Watch> m_Watches;
    std::unordered_map<const Game_Object*, std::unique_ptr<Parent_Node>> m_Nodes;
    std::vector<void*> m_Changed;
    uint64_t m_Pass = 1;
};
