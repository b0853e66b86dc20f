/*
 * Replays particles and a sound when a step by the matching foot is reported. On_Enable joins the
 * player's step listeners and On_Disable leaves them, while Awake gathers the particles that
 * Stepped restarts.
 */
#include "gameplay/Foot_Splash_Control.h"

#include "core/GDG.h"
#include "gameplay/Level_Object_Effects.h"
#include "gameplay/Player_Control.h"
#include "platform/render/Particle_Effect.h"

STOMP_REGISTER_COMPONENT(Foot_Splash_Control);

void Foot_Splash_Control::Reflect(Reflector& r)
{
    r.Field("Step_Index", &Foot_Splash_Control::Step_Index)
        .Field("Sound_FX", &Foot_Splash_Control::Sound_FX)
        .Method("Stepped", &Foot_Splash_Control::Stepped);
}

void Foot_Splash_Control::Awake()
{
    Particles = Level_Object_Effects::Find_Particles(Object());
}

// With no player at this moment, the splash stays unregistered until it is next enabled.
void Foot_Splash_Control::On_Enable()
{
    // Registers with whichever player the level holds when the splash is switched on.
    if (GDG::Player_Control)
    {
        Listening_To = GDG::Player_Control.Get();
        Listening_To->Add_Step_Listener(this);
    }
}

void Foot_Splash_Control::On_Disable()
{
    if (GDG::Player_Control)
        GDG::Player_Control->Remove_Step_Listener(this);
    // A player replaced meanwhile must not keep a listener that is going away.
    if (Listening_To && Listening_To.Get() != GDG::Player_Control.Get())
        Listening_To->Remove_Step_Listener(this);
    Listening_To.Reset();
}

void Foot_Splash_Control::Stepped(int foot_index)
{
    // Left is 0 and Right is 1, the same order as the character's foot list.
    if (foot_index != static_cast<int>(Step_Index))
        return;
    for (auto& p : Particles)
        if (p)
        {
            // Stopped first, so a splash still emitting from the last step starts over.
            p->Stop(true);
            p->Play();
        }
    Level_Object_Effects::Play_Sound(Sound_FX);
}
