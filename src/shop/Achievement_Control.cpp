#include "shop/Achievement_Control.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Achievement_Control);
