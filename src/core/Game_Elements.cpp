/*
 * Exposes the confetti reference to reflection under its own field name.
 */
#include "core/Game_Elements.h"

#include "gameplay/Confetti_Control.h"
#include "platform/reflect/Reflection.h"

void Game_Elements::Reflect(Reflector& r)
{
    r.Field("Confetti_Control", &Game_Elements::Confetti_Control);
}
STOMP_REGISTER_COMPONENT(Game_Elements);
