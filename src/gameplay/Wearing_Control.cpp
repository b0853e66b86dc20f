#include "gameplay/Wearing_Control.h"

#include "platform/reflect/Reflection.h"

void Wearing_Control::Reflect(Reflector& r) {}
STOMP_REGISTER_COMPONENT(Wearing_Control);
