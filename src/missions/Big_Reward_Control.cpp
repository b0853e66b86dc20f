#include "missions/Big_Reward_Control.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Big_Reward_Control);
