#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Moments of the game that tools watch for (the scenario runner, the autoplay bot):
// "level_ready", "level_completed", "level_failed", "step", "section:<Name>", "saved",
// "coins_spent:<amount>".
// Game code emits them; nothing in the game listens.
class Game_Events
{
public:
    using Listener = std::function<void(std::string_view event)>;

    static void Emit(std::string_view event);
    static int Add_Listener(Listener listener);
    static void Remove_Listener(int id);
    static void Clear();

private:
    static std::vector<std::pair<int, Listener>>& Listeners();
};
