#include "platform/render/Particle_Effect.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math_Utils.h"
#include "platform/reflect/Reflection.h"
#include "platform/render/Far_Ticking.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

STOMP_REGISTER_COMPONENT(Particle_Effect);

namespace
{
constexpr float k_Gravity = 9.81f;
constexpr float k_Two_Pi = 6.28318530718f;
uint32_t g_Next_Seed = 0x9E3779B9u;
} // namespace

void Particle_Effect::Reflect(Reflector& r)
{
    r.Field("Play_On_Awake", &Particle_Effect::Play_On_Awake)
        .Field("Looping", &Particle_Effect::Looping)
        .Field("Duration", &Particle_Effect::Duration)
        .Field("Emission_Rate", &Particle_Effect::Emission_Rate)
        .Field("Burst_Count", &Particle_Effect::Burst_Count)
        .Field("Start_Lifetime", &Particle_Effect::Start_Lifetime)
        .Field("Start_Speed", &Particle_Effect::Start_Speed)
        .Field("Start_Size", &Particle_Effect::Start_Size)
        .Field("Start_Colour", &Particle_Effect::Start_Colour)
        .Field("Gravity", &Particle_Effect::Gravity)
        .Field("Spread_Angle", &Particle_Effect::Spread_Angle)
        .Field("Max_Particles", &Particle_Effect::Max_Particles)
        .Field("Stop_Action_Destroy", &Particle_Effect::Stop_Action_Destroy);
    r.Method("Play", &Particle_Effect::Play).Method("Clear", &Particle_Effect::Clear);
}

void Particle_Effect::Awake()
{
    // Each effect its own sequence; the same across runs.
    g_Next_Seed = g_Next_Seed * 1664525u + 1013904223u;
    m_Seed = g_Next_Seed | 1u;
}

void Particle_Effect::On_Enable()
{
    m_Update_Resting = false; // enabled again: back among the updates
    if (Play_On_Awake)
        Play();
}

void Particle_Effect::Play()
{
    if (m_Emitting)
        return;
    m_Emitting = true;
    m_Has_Played = true;
    if (m_Update_Resting)
    {
        m_Update_Resting = false;
        if (Engine* e = Engine::Current())
            e->Set_Update_Resting(*this, false);
    }
    m_Time = 0.0;
    m_Emit_Accumulator = 0.0f;
    Emit(Burst_Count);
}

void Particle_Effect::Stop(bool clear)
{
    m_Emitting = false;
    if (clear)
        Clear();
}

void Particle_Effect::Clear()
{
    m_Particles.clear();
}

void Particle_Effect::Update()
{
    // Far away an effect rests and keeps the time; near again, it catches up in short steps.
    const float dt = Engine::Get().Delta_Time();
    if (!Is_Alive())
    {
        // Nothing to move and nothing to emit, however long it rested: only the end is left.
        m_Resting_Time = 0.0f;
        Check_Stop_Action();
        Rest_If_Idle();
        return;
    }
    m_Resting_Time += dt;
    if (Far_Ticking::Is_Far(Get_Transform()))
        return;
    constexpr float k_Catch_Up_Step = 0.1f;
    while (m_Resting_Time > dt && m_Resting_Time > k_Catch_Up_Step * 1.5f)
    {
        Simulate(k_Catch_Up_Step);
        m_Resting_Time -= k_Catch_Up_Step;
    }
    Simulate(m_Resting_Time);
    m_Resting_Time = 0.0f;
    Rest_If_Idle();
}

void Particle_Effect::Rest_If_Idle()
{
    // Idle and never played (or already on its way out): every update until the next play
    // would do nothing, so the updates pass it over until then. One that has played stays,
    // as switching on Stop_Action_Destroy still ends it.
    if (!Is_Alive() && (!m_Has_Played || m_Destroy_Requested))
    {
        if (Engine* e = Engine::Current())
        {
            m_Update_Resting = true;
            e->Set_Update_Resting(*this, true);
        }
    }
}

void Particle_Effect::Check_Stop_Action()
{
    if (Stop_Action_Destroy && m_Has_Played && !Is_Alive() && !m_Destroy_Requested)
    {
        m_Destroy_Requested = true;
        if (Engine* e = Engine::Current())
            e->Destroy(&Object());
    }
}

void Particle_Effect::Simulate(float dt)
{
    if (dt > 0.0f)
    {
        const Vec3 fall = Vec3::Down() * (k_Gravity * Gravity * dt);
        for (Particle& p : m_Particles)
        {
            p.Age += dt;
            p.Velocity += fall;
            p.Position += p.Velocity * dt;
        }
        std::erase_if(m_Particles, [](const Particle& p) { return p.Age >= p.Lifetime; });
    }

    if (m_Emitting && dt > 0.0f)
    {
        // Emission past the end of a non-looping play is cut off at the end.
        float emit_dt = dt;
        m_Time += dt;
        // A looping effect without a length emits until stopped.
        const bool play_ended = m_Time >= Duration && !(Looping && Duration <= 0.0f);
        if (play_ended && !Looping)
            emit_dt -= float(m_Time - Duration);
        m_Emit_Accumulator += Emission_Rate * std::max(0.0f, emit_dt);
        // Rates times frame times land on whole counts only up to float rounding.
        const int count = int(m_Emit_Accumulator + 1e-4f);
        m_Emit_Accumulator -= float(count);
        Emit(count);
        if (play_ended)
        {
            if (Looping)
            {
                m_Time = std::fmod(m_Time, double(Duration));
                Emit(Burst_Count);
            }
            else
                m_Emitting = false;
        }
    }

    Check_Stop_Action();
}

float Particle_Effect::Next_Unit()
{
    // xorshift32
    m_Seed ^= m_Seed << 13;
    m_Seed ^= m_Seed >> 17;
    m_Seed ^= m_Seed << 5;
    return float(m_Seed >> 8) / float(1u << 24);
}

void Particle_Effect::Emit(int count)
{
    if (count <= 0)
        return;
    const Transform& t = Get_Transform();
    const Vec3 origin = t.Position();
    const Quat rotation = t.Rotation();
    const float cos_spread = std::cos(Math_Utils::Clamp(Spread_Angle, 0.0f, 180.0f) * Math_Utils::Deg_To_Rad);
    for (int i = 0; i < count && int(m_Particles.size()) < Max_Particles; ++i)
    {
        const float cos_theta = 1.0f - Next_Unit() * (1.0f - cos_spread);
        const float sin_theta = std::sqrt(std::max(0.0f, 1.0f - cos_theta * cos_theta));
        const float phi = Next_Unit() * k_Two_Pi;
        const Vec3 local{sin_theta * std::cos(phi), cos_theta, sin_theta * std::sin(phi)};
        Particle p;
        p.Position = origin;
        p.Velocity = rotation * local * Start_Speed;
        p.Lifetime = std::max(0.0f, Start_Lifetime);
        p.Size = Start_Size;
        p.Tint = Start_Colour;
        m_Particles.push_back(p);
    }
}
