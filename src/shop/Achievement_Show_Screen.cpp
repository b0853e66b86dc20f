#include "shop/Achievement_Show_Screen.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Achievement_Show_Screen);
