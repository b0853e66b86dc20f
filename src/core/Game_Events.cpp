/*
 * Keeps one process-wide list of listeners and calls them in the order they were added, before
 * Emit returns.
 */
#include "core/Game_Events.h"

std::vector<std::pair<int, Game_Events::Listener>>& Game_Events::Listeners()
{
    static std::vector<std::pair<int, Listener>> listeners;
    return listeners;
}

namespace
{
int g_Last_Id = 0;
}

void Game_Events::Emit(std::string_view event)
{
    auto copy = Listeners(); // a listener may remove itself
    // A listener removed during this round is still called, since the copy holds it.
    for (auto& l : copy)
        l.second(event);
}

int Game_Events::Add_Listener(Listener listener)
{
    // Ids start at 1 and are not handed out again after a removal or Clear.
    Listeners().emplace_back(++g_Last_Id, std::move(listener));
    return g_Last_Id;
}

void Game_Events::Remove_Listener(int id)
{
    std::erase_if(Listeners(), [&](auto& p) { return p.first == id; });
}

void Game_Events::Clear()
{
    Listeners().clear();
}
