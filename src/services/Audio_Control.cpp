#include "services/Audio_Control.h"

#include "platform/reflect/Reflection.h"

STOMP_REFLECT_ENUM(Audio_Control::e_Audio_Layers, SFX, Music);

void Audio_Control::Reflect(Reflector& r)
{
    r.Method("Stop", &Audio_Control::Stop);
}
STOMP_REGISTER_COMPONENT(Audio_Control);
