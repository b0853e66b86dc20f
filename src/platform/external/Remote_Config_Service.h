#pragma once

#include "platform/external/Listener_List.h"

#include <functional>
#include <string>
#include <string_view>

// The publisher's remote configuration: text values by key, fetched once and reported through
// the initialised notification on the main thread. Until then every key reads as its default.
class Remote_Config_Service
{
public:
    using Initialised_Listener = std::function<void(bool success)>;

    virtual ~Remote_Config_Service() = default;

    // Starts fetching; the values arrive later, or never when the source fails.
    virtual void Fetch() = 0;
    virtual bool Is_Initialised() const = 0;
    // `default_value` until the values arrived, and for a key they do not hold.
    virtual std::string Get_String(std::string_view key, std::string_view default_value = "") const = 0;

    // Called each time values arrive; a listener added afterwards waits for the next arrival.
    int Add_Initialised_Listener(Initialised_Listener listener);
    void Remove_Initialised_Listener(int id);

protected:
    void Call_Initialised_Listeners(bool success);

private:
    Listener_List<bool> Initialised_Listeners;
};
