#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Colour.h"
#include "platform/render/Particle.h"
#include "platform/scene/Component.h"

// A simple CPU particle emitter on game time: particles leave the object's position in a cone
// around its up axis, fall with gravity and die after their lifetime. Visual randomness comes
// from the effect's own generator, so effects never change the game's shared random sequence.
class Particle_Effect : public Component
{
public:
    bool Play_On_Awake = false;
    bool Looping = false;
    float Duration = 1.0f;       // seconds of emission per play (per loop when looping)
    float Emission_Rate = 10.0f; // particles per second while emitting
    int Burst_Count = 0;         // particles at the start of each play and loop
    float Start_Lifetime = 1.0f;
    float Start_Speed = 2.0f;
    float Start_Size = 0.1f;
    Colour Start_Colour = Colour::White();
    float Gravity = 1.0f;       // times 9.81 downwards
    float Spread_Angle = 25.0f; // half-angle of the cone, degrees; 180 for every direction
    int Max_Particles = 500;
    // When a play has ended and its last particle died, the object destroys itself, so copies
    // made for one burst clean up after themselves.
    bool Stop_Action_Destroy = false;

    static void Reflect(Reflector& r);

    // Starts emitting from the beginning; does nothing while already emitting.
    void Play();
    // Stops emitting; live particles play out unless clear.
    void Stop(bool clear = false);
    // Removes every live particle; emission goes on if playing.
    void Clear();
    void Set_Emission_Rate(float rate) { Emission_Rate = rate < 0.0f ? 0.0f : rate; }
    // Emitting.
    bool Is_Playing() const { return m_Emitting; }
    // Emitting or particles still alive.
    bool Is_Alive() const { return m_Emitting || !m_Particles.empty(); }
    const std::vector<Particle>& Particles() const { return m_Particles; }
    size_t Particle_Count() const { return m_Particles.size(); }

    // One step of the simulation (the frame update calls it with the frame time).
    void Simulate(float dt);

    void Awake() override;
    void On_Enable() override;
    void Update() override;

private:
    void Emit(int count);
    float Next_Unit();
    // Ends the object when its play is over and Stop_Action_Destroy asks for it.
    void Check_Stop_Action();
    void Rest_If_Idle();

    std::vector<Particle> m_Particles;
    bool m_Emitting = false;
    bool m_Has_Played = false;
    float m_Resting_Time = 0.0f; // frame time not yet simulated (far away)
    bool m_Destroy_Requested = false;
    bool m_Update_Resting = false; // passed over by the frame updates until played
    double m_Time = 0.0;           // summed in double so a play ends on the frame it should
    float m_Emit_Accumulator = 0.0f;
    uint32_t m_Seed = 1;
};
