#include "shop/Stomp_Shop_Screen.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Stomp_Shop_Screen);
