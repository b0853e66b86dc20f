#include "gameplay/Confetti_Control.h"

#include "platform/reflect/Reflection.h"

void Confetti_Control::Reflect(Reflector& r)
{
    r.Method("Play_Confetti", &Confetti_Control::Play_Confetti);
}
STOMP_REGISTER_COMPONENT(Confetti_Control);
