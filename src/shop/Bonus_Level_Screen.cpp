#include "shop/Bonus_Level_Screen.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Bonus_Level_Screen);
