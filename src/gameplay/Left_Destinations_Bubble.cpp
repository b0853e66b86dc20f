#include "gameplay/Left_Destinations_Bubble.h"

#include "platform/reflect/Reflection.h"

void Left_Destinations_Bubble::Reflect(Reflector& r)
{
    r.Method("Show_Bubble", &Left_Destinations_Bubble::Show_Bubble);
}
STOMP_REGISTER_COMPONENT(Left_Destinations_Bubble);
