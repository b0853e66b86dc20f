/*
 * Relays named game moments to subscribers through one shared listener list.
 */
#include "core/Game_Events.h"

Listener_List<std::string_view>& Game_Events::Listeners()
{
    // Built on first use, so callers need no set-up order.
    static Listener_List<std::string_view> listeners;
    return listeners;
}

void Game_Events::Emit(std::string_view event)
{
    Listeners().Call(event);
}

Subscription Game_Events::Subscribe(Listener listener)
{
    return Listeners().Subscribe(std::move(listener));
}

void Game_Events::Clear()
{
    Listeners().Clear();
}
