#pragma once

#include <string_view>

// The attribution service: marketing milestones, each identified by a short event token.
class Attribution_Service
{
public:
    virtual ~Attribution_Service() = default;
    virtual void Track_Event(std::string_view event_token) = 0;

    // Six lowercase letters or digits, as the service issues them.
    static bool Is_Valid_Token(std::string_view event_token)
    {
        if (event_token.size() != 6)
            return false;
        for (char c : event_token)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
                return false;
        return true;
    }
};
