#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/Raycast_Hit.h"
#include "platform/scene/Engine_Module.h"

class Engine;
class Collider;
class Rigid_Body;
class Character_Joint;

// The physics of one engine: colliders, rigid bodies and joints of the loaded scenes in one
// simulated world with gravity (0, -9.81, 0).
//
// One physics step, after the Fixed_Update hooks:
//   1. colliders, bodies and joints switched on or off since the last step enter or leave
//      the world; kinematic bodies take their Move_Position targets
//   2. static and kinematic colliders and kinematic bodies whose object moved take the new
//      pose (only those that moved; the rest of the level is not touched). A static
//      collider's new layer is noticed within Pose_Tracker::Sweep_Passes steps; trigger
//      events and raycasts read layers afresh, so only new pairs wait for it
//   3. the world advances by exactly the fixed step
//   4. dynamic bodies write their pose back to their objects
//   5. trigger contacts are compared with the last step and the changes are delivered to
//      every component of both objects: exits first, then enters
//
// Trigger rules: a pair enters when the shapes really touch (not when their bounding boxes
// meet), at least one is a trigger, their layers collide and at least one of them moves
// (kinematic or dynamic; two static colliders never meet). A collider switched on while
// touching enters at the next step. A collider switched off or whose object is deactivated
// leaves the world at once and its pairs exit at the next step. A destroyed collider exits
// at once, while it is being freed, since it cannot be handed out after that. Objects that
// are inactive at delivery receive nothing. Colliders of one body never meet each other, and
// events go to the collider's own object, not to its body's.
class Physics_World : public Engine_Module
{
public:
    Physics_World();
    ~Physics_World() override;
    Physics_World(const Physics_World&) = delete;
    Physics_World& operator=(const Physics_World&) = delete;

    // The world of an engine, added on first use.
    static Physics_World& Of(Engine& engine);
    // The running engine's world, if it has one yet.
    static Physics_World* Current();

    static constexpr int Max_Layers = 32;

    //--- Layers: an object's layer index picks its row of the collide matrix.
    void Set_Layer_Names(std::vector<std::string> names);
    // -1 for an unknown name.
    int Layer_Index(const std::string& name) const;
    // Bits of the named layers, for Raycast; unknown names are skipped.
    uint32_t Layer_Mask(const std::vector<std::string>& names) const;
    void Set_Layers_Collide(int a, int b, bool collide);
    bool Layers_Collide(int a, int b) const;

    // Nearest collider along the ray within max_distance whose layer bit is in layer_mask.
    bool Raycast(Vec3 origin, Vec3 direction, float max_distance, uint32_t layer_mask, Raycast_Hit& hit,
                 bool hit_triggers = true);

    //--- Engine_Module
    void Physics_Step(float fixed_dt) override;
    void Component_Destroyed(Component& component) override;

    // Brings the world up to date with the scene without stepping (done by every step).
    void Sync();
    // Trigger pairs touching after the last step.
    size_t Trigger_Pair_Count() const;

    // Internal records, opaque outside the physics sources.
    struct Impl;
    struct Collider_Entry;
    struct Body_Entry;
    struct Joint_Entry;

private:
    friend class Collider;
    friend class Rigid_Body;
    friend class Character_Joint;

    // Called by the components from their enable and disable hooks.
    void Add_Collider(Collider& c);
    void Remove_Collider(Collider& c);
    void Collider_Changed(Collider& c);
    void Add_Body(Rigid_Body& b);
    void Remove_Body(Rigid_Body& b);
    void Add_Joint(Character_Joint& j);
    void Remove_Joint(Character_Joint& j);

    // Rigid_Body state that lives in the simulation.
    Vec3 Body_Velocity(const Rigid_Body& b) const;
    void Set_Body_Velocity(Rigid_Body& b, Vec3 v);
    bool Body_Sleeping(const Rigid_Body& b) const;
    void Body_Wake_Up(Rigid_Body& b);

    std::unique_ptr<Impl> m_Impl;
    std::vector<std::string> m_Layer_Names;
    uint32_t m_Collide_Rows[Max_Layers];
};
