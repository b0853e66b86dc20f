#pragma once

#include "platform/external/Store_Review_Service.h"

#include <memory>

// Answers review requests a few frames later and counts requests and launches.
class Stand_In_Store_Review_Service final : public Store_Review_Service
{
public:
    static constexpr int Default_Result_Delay_Frames = 3;

    void Request_Review(std::function<void(bool flow_available)> done) override;
    void Launch_Review(std::function<void()> done) override;

    // Whether the store offers the flow to later requests (a real store may decline).
    void Set_Flow_Available(bool available) { Flow_Available = available; }
    void Set_Result_Delay_Frames(int frames);
    int Request_Count() const { return Requests; }
    // Launches that showed the card: each needs a successful request before it.
    int Launch_Count() const { return Launches; }

private:
    bool Flow_Available = true;
    bool Flow_Granted = false;
    int Result_Delay_Frames = Default_Result_Delay_Frames;
    int Requests = 0;
    int Launches = 0;
    std::shared_ptr<int> Alive = std::make_shared<int>(0);
};
