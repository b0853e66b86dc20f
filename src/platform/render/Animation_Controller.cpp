/*
 * Plays keyframed clips on a tree of objects through a small state machine. Each update takes at
 * most one transition, advances the clock of the state it ends up in, poses the objects from that
 * state's clip and may then move on to the follow-up state. States, clips and objects are looked
 * up by name on use, and a name that matches nothing is passed over without an error.
 */
#include "platform/render/Animation_Controller.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"

STOMP_REGISTER_COMPONENT(Animation_Controller);

//-----------------------------------------------------------------------------
// Reflection
//-----------------------------------------------------------------------------

void Animation_Controller::c_Key::Reflect(Reflector& r)
{
    r.Field("Time", &c_Key::Time).Field("Value", &c_Key::Value);
}

void Animation_Controller::c_Track::Reflect(Reflector& r)
{
    r.Field("Path", &c_Track::Path).Field("Property", &c_Track::Property).Field("Keys", &c_Track::Keys);
}

void Animation_Controller::c_Clip::Reflect(Reflector& r)
{
    r.Field("Name", &c_Clip::Name).Field("Loop", &c_Clip::Loop).Field("Tracks", &c_Clip::Tracks);
}

void Animation_Controller::c_State::Reflect(Reflector& r)
{
    r.Field("Name", &c_State::Name)
        .Field("Clip", &c_State::Clip)
        .Field("Speed", &c_State::Speed)
        .Field("Next", &c_State::Next);
}

void Animation_Controller::c_Transition::Reflect(Reflector& r)
{
    r.Field("From", &c_Transition::From)
        .Field("To", &c_Transition::To)
        .Field("Trigger", &c_Transition::Trigger)
        .Field("Bool", &c_Transition::Bool)
        .Field("Bool_Value", &c_Transition::Bool_Value)
        .Field("Float", &c_Transition::Float)
        .Field("Float_Above", &c_Transition::Float_Above)
        .Field("Exit_Time", &c_Transition::Exit_Time);
}

void Animation_Controller::Reflect(Reflector& r)
{
    r.Field("Clips", &Animation_Controller::Clips)
        .Field("States", &Animation_Controller::States)
        .Field("Transitions", &Animation_Controller::Transitions)
        .Field("Default_State", &Animation_Controller::Default_State)
        .Field("Speed", &Animation_Controller::Speed);
    r.Method("Set_Trigger", &Animation_Controller::Set_Trigger)
        .Method("Reset_Trigger", &Animation_Controller::Reset_Trigger);
}

float Animation_Controller::c_Clip::Length() const
{
    float length = 0.0f;
    // Relies on keys in time order: a track ends at its last key and the longest track sets the
    // length. Tracks ending at 1 and 2.5 give 2.5.
    for (const c_Track& t : Tracks)
        if (!t.Keys.empty())
            length = std::max(length, t.Keys.back().Time);
    return length;
}

//-----------------------------------------------------------------------------
// Parameters and states
//-----------------------------------------------------------------------------

void Animation_Controller::Set_Trigger(std::string name)
{
    m_Triggers.insert(std::move(name));
}

void Animation_Controller::Reset_Trigger(std::string name)
{
    m_Triggers.erase(name);
}

bool Animation_Controller::Get_Bool(const std::string& name) const
{
    auto it = m_Bools.find(name);
    return it != m_Bools.end() && it->second;
}

float Animation_Controller::Get_Float(const std::string& name) const
{
    auto it = m_Floats.find(name);
    return it == m_Floats.end() ? 0.0f : it->second;
}

const Animation_Controller::c_Clip* Animation_Controller::Find_Clip(const std::string& name) const
{
    for (const c_Clip& c : Clips)
        if (c.Name == name)
            return &c;
    return nullptr;
}

const Animation_Controller::c_State* Animation_Controller::Find_State(const std::string& name) const
{
    for (const c_State& s : States)
        if (s.Name == name)
            return &s;
    return nullptr;
}

bool Animation_Controller::Play(const std::string& state)
{
    if (!Find_State(state))
        return false;
    Enter(state);
    if (const c_Clip* clip = Find_Clip(Find_State(state)->Clip))
        Apply(*clip, 0.0f);
    return true;
}

void Animation_Controller::Enter(const std::string& state)
{
    // Does not pose anything: the new state's pose shows when Apply next runs. Clearing the ended
    // flag makes Exit_Time wait for the new clip.
    m_State = state;
    m_Time = 0.0;
    m_Clip_Ended = false;
}

void Animation_Controller::On_Enable()
{
    // An unknown default name falls back to the first state. Triggers, bools and floats are not
    // cleared here, so they carry over from before.
    if (!Default_State.empty() && Find_State(Default_State))
        Enter(Default_State);
    else if (!States.empty())
        Enter(States.front().Name);
}

bool Animation_Controller::Condition_Holds(const c_Transition& t, const c_State& current) const
{
    // An empty From skips transitions into the current state, which would otherwise restart it
    // each update while the condition held. A named From may lead back to itself.
    if (t.From.empty() ? t.To == current.Name : t.From != current.Name)
        return false;
    if (!t.Trigger.empty() && !Is_Trigger_Set(t.Trigger))
        return false;
    if (!t.Bool.empty() && Get_Bool(t.Bool) != t.Bool_Value)
        return false;
    if (!t.Float.empty() && !(Get_Float(t.Float) > t.Float_Above))
        return false;
    if (t.Exit_Time && !m_Clip_Ended)
        return false;
    return true;
}

void Animation_Controller::Update()
{
    const c_State* state = Find_State(m_State);
    if (!state)
        return;
    for (const c_Transition& t : Transitions)
        if (Condition_Holds(t, *state) && Find_State(t.To))
        {
            // Only the trigger of the transition taken is used up; other raised triggers wait for
            // later updates.
            if (!t.Trigger.empty())
                m_Triggers.erase(t.Trigger);
            Enter(t.To);
            state = Find_State(m_State);
            break;
        }

    const c_Clip* clip = Find_Clip(state->Clip);
    if (!clip)
        return;
    const double length = clip->Length();
    m_Time += double(Engine::Get().Delta_Time()) * Speed * state->Speed;
    if (m_Time >= length)
    {
        // Carries the overshoot into the next round: a 2 second loop reaching 2.1 goes on at 0.1.
        // The length test keeps fmod from a zero divisor.
        if (clip->Loop && length > 0.0)
            m_Time = std::fmod(m_Time, length);
        else
            m_Time = length;
        // Stays set through later rounds of a loop, until a state is entered. Transitions were
        // tested above, so one with Exit_Time can fire in the next update at the earliest.
        m_Clip_Ended = true;
    }
    Apply(*clip, float(m_Time));
    // Comes after Apply so the clip's final pose is set first. Entering Next clears the ended
    // flag, so it leaves before an Exit_Time transition of this state could fire.
    if (m_Clip_Ended && !clip->Loop && !state->Next.empty() && Find_State(state->Next))
        Enter(state->Next);
}

//-----------------------------------------------------------------------------
// Posing
//-----------------------------------------------------------------------------

namespace
{
Vec3 Sample_Keys(const std::vector<Animation_Controller::c_Key>& keys, float time)
{
    if (time <= keys.front().Time)
        return keys.front().Value;
    if (time >= keys.back().Time)
        return keys.back().Value;
    // The checks above leave time strictly between the end keys, so the first later key has one
    // before it. Keys at 1 and 3 sampled at 1.5 give a fraction of 0.25.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Animation_Controller::c_Key& k) { return t < k.Time; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    const float h = b.Time - a.Time;
    return h > 0.0f ? Vec3::Lerp(a.Value, b.Value, (time - a.Time) / h) : b.Value;
}
} // namespace

void Animation_Controller::Apply(const c_Clip& clip, float time)
{
    for (const c_Track& track : clip.Tracks)
    {
        if (track.Keys.empty())
            continue;
        Game_Object* target = track.Path.empty() ? &Object() : Object().Find_Child(track.Path);
        if (!target)
            continue;
        const Vec3 v = Sample_Keys(track.Keys, time);
        Transform& t = target->Get_Transform();
        switch (track.Property)
        {
        case e_Property::Position:
            t.Set_Local_Position(v);
            break;
        // Angles are blended as plain numbers, not the shortest way round: halfway from 350 to 10
        // is 180.
        case e_Property::Rotation:
            t.Set_Local_Euler_Angles(v);
            break;
        case e_Property::Scale:
            t.Set_Local_Scale(v);
            break;
        }
    }
}
