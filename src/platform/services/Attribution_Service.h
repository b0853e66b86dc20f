#pragma once

#include <string_view>

// The attribution service: marketing milestones, each identified by a short event token.
class Attribution_Service
{
public:
    virtual ~Attribution_Service() = default;
    virtual void Track_Event(std::string_view event_token) = 0;
};
