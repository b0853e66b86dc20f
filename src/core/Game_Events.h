#pragma once

#include <functional>
#include <string_view>

#include "platform/external/Listener_List.h"

// Moments of the game that tools watch for (the scenario runner, the autoplay bot):
// "level_ready", "level_completed", "level_failed", "step", "section:<Name>", "saved",
// "coins_spent:<amount>".
// Game code emits them; nothing in the game listens.
class Game_Events
{
public:
    using Listener = std::function<void(std::string_view event)>;

    static void Emit(std::string_view event);
    // The listener hears every event until the subscription goes.
    [[nodiscard]] static Subscription Subscribe(Listener listener);
    static void Clear();

private:
    static Listener_List<std::string_view>& Listeners();
};
