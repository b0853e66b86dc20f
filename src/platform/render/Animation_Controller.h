#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"

// Keyframed motion of an object and its children, in states switched by named triggers,
// bools and floats. A clip has tracks; each track moves one local property (position, Euler
// rotation in degrees, scale) of the object at Path below this one ("" for this object),
// straight between its keys. A state plays one clip; transitions leave a state (or any state,
// From "") when their condition holds; a state whose clip does not loop can go on to Next when
// the clip ends.
//
// Switching the controller off freezes the pose; switching it on plays the default state from
// its start, so "switch on at the crush" plays the crush animation.
class Animation_Controller : public Component
{
public:
    enum class e_Property
    {
        Position,
        Rotation,
        Scale
    };

    struct c_Key
    {
        float Time = 0.0f;
        Vec3 Value;
        static void Reflect(Reflector& r);
    };
    struct c_Track
    {
        std::string Path;
        e_Property Property = e_Property::Position;
        std::vector<c_Key> Keys; // in increasing time
        static void Reflect(Reflector& r);
    };
    struct c_Clip
    {
        std::string Name;
        bool Loop = false;
        std::vector<c_Track> Tracks;
        static void Reflect(Reflector& r);
        float Length() const;
    };
    struct c_State
    {
        std::string Name;
        std::string Clip;
        float Speed = 1.0f;
        std::string Next; // when the clip ends (clips that do not loop); empty stays
        static void Reflect(Reflector& r);
    };
    // Every condition that is set must hold: the trigger is set (and is used up), the bool has
    // Bool_Value, the float is above Float_Above; Exit_Time waits for the clip to end once.
    struct c_Transition
    {
        std::string From; // empty: from any other state
        std::string To;
        std::string Trigger;
        std::string Bool;
        bool Bool_Value = true;
        std::string Float;
        float Float_Above = 0.0f;
        bool Exit_Time = false;
        static void Reflect(Reflector& r);
    };

    std::vector<c_Clip> Clips;
    std::vector<c_State> States;
    std::vector<c_Transition> Transitions;
    std::string Default_State; // empty: the first state
    float Speed = 1.0f;

    static void Reflect(Reflector& r);

    void Set_Trigger(std::string name);
    void Reset_Trigger(std::string name);
    bool Is_Trigger_Set(const std::string& name) const { return m_Triggers.count(name) != 0; }
    void Set_Bool(std::string name, bool value) { m_Bools[std::move(name)] = value; }
    bool Get_Bool(const std::string& name) const;
    void Set_Float(std::string name, float value) { m_Floats[std::move(name)] = value; }
    float Get_Float(const std::string& name) const;

    // Jumps to a state from its start; false for an unknown name.
    bool Play(const std::string& state);
    bool Is_In_State(const std::string& state) const { return m_State == state; }
    // Seconds into the current state's clip.
    float State_Time() const { return float(m_Time); }

    const c_Clip* Find_Clip(const std::string& name) const;
    const c_State* Find_State(const std::string& name) const;

    void On_Enable() override;
    void Update() override;

private:
    void Enter(const std::string& state);
    bool Condition_Holds(const c_Transition& t, const c_State& current) const;
    void Apply(const c_Clip& clip, float time);

    std::string m_State;
    double m_Time = 0.0; // summed in double so a clip ends on the frame it should
    bool m_Clip_Ended = false;
    std::set<std::string> m_Triggers;
    std::map<std::string, bool> m_Bools;
    std::map<std::string, float> m_Floats;
};

STOMP_REFLECT_ENUM(Animation_Controller::e_Property, Position, Rotation, Scale);
