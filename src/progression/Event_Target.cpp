/*
 * Registers the component; its behaviour is in the header's templates.
 */
#include "progression/Event_Target.h"

#include "platform/reflect/Reflection.h"

STOMP_REGISTER_COMPONENT(Event_Target);
