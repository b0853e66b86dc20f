#include "shop/Shop_Screen_v01.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Shop_Screen_v01);
