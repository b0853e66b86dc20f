#pragma once

#include <functional>

// The store's in-app review flow: ask whether the review card can be shown, then launch it.
class Store_Review_Service
{
public:
    virtual ~Store_Review_Service() = default;
    // `done(true)` later when the store offers the flow; Launch_Review needs that answer first.
    virtual void Request_Review(std::function<void(bool flow_available)> done) = 0;
    // `done` runs later, when the card has closed (or at once when it could not open).
    virtual void Launch_Review(std::function<void()> done) = 0;
};
