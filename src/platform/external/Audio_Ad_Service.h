#pragma once

#include <functional>

// An audio-ad service: an ad that plays over the game, optionally with a picture, and that the
// player may skip once the countdown has run out.
class Audio_Ad_Service
{
public:
    virtual ~Audio_Ad_Service() = default;
    // `finished` runs later, when the ad has ended or was skipped; a request while one plays is ignored.
    virtual void Play_Skippable_Ad(bool show_picture, float skip_countdown_seconds,
                                   std::function<void()> finished) = 0;
    virtual bool Is_Playing() const = 0;
};
