#include "missions/Daily_Mission_Control.h"

#include "missions/Big_Reward_Control.h"
#include "platform/reflect/Reflection.h"

void Daily_Mission_Control::Reflect(Reflector& r)
{
    r.Field("Big_Reward_Control", &Daily_Mission_Control::Big_Reward_Control);
}
STOMP_REGISTER_COMPONENT(Daily_Mission_Control);
