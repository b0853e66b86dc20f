#include "shop/Shop_Control.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Shop_Control);
