#pragma once

#include <string>

// One request the game made of the ad service, as the scenario runner's "events" dump shows it.
struct Ad_Request
{
    std::string Kind;      // "rewarded", "interstitial" or "banner"
    std::string Placement; // as the game passed it
    std::string Outcome;   // "watch", "skip", "unavailable", "show", "no_fill" or "hide"

    bool operator==(const Ad_Request&) const = default;
    // {"service":"ads","kind":...,"placement":...,"outcome":...}
    std::string To_Json_Text() const;
};
