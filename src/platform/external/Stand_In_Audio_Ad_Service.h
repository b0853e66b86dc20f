/*
 * Stands in for audio ad playback: accepted requests pile up in one list until Take_Plays empties
 * it, and a flag admits one ad at a time.
 */
#pragma once

#include "platform/external/Audio_Ad_Service.h"

#include <memory>
#include <vector>

// Records each audio ad it is asked to play and finishes it a few frames later.
class Stand_In_Audio_Ad_Service final : public Audio_Ad_Service
{
public:
    struct Play_Request
    {
        bool Show_Picture = false;
        float Skip_Countdown_Seconds = 0.0f;
        bool operator==(const Play_Request&) const = default;
    };

    static constexpr int Default_Finish_Delay_Frames = 3;

    void Play_Skippable_Ad(bool show_picture, float skip_countdown_seconds,
                           std::function<void()> finished) override;
    bool Is_Playing() const override { return Playing; }

    const std::vector<Play_Request>& Plays() const { return Played; }
    std::vector<Play_Request> Take_Plays();

private:
    bool Playing = false;
    std::vector<Play_Request> Played;
    // Its value is unused; delayed callbacks hold a weak pointer to it to learn whether this
    // object still exists.
    std::shared_ptr<int> Alive = std::make_shared<int>(0);
};
