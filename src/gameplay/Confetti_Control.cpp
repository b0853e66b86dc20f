#include "gameplay/Confetti_Control.h"

#include "platform/reflect/Reflection.h"
#include "platform/render/Particle_Effect.h"

void Confetti_Control::Reflect(Reflector& r)
{
    r.Field("Confetti_Particles", &Confetti_Control::Confetti_Particles);
    r.Method("Play_Confetti", &Confetti_Control::Play_Confetti);
}
STOMP_REGISTER_COMPONENT(Confetti_Control);

void Confetti_Control::Play_Confetti()
{
    Particle_Effect* confetti = Confetti_Particles.Get();
    if (!confetti)
        return;
    // Stopped first: a burst still emitting would ignore the new play.
    confetti->Stop(true);
    confetti->Play();
}
