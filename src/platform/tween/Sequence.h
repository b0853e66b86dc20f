#pragma once

#include <functional>

#include "platform/tween/Tween.h"

// Handle to a sequence: tweens and callbacks laid out on one timeline, played as one tween
// (delay, loops, kill and completion as for any tween). Made by Tween_Manager::New_Sequence.
// Tweens put into a sequence are played by it and no longer on their own; their own delay
// and loops count inside the sequence (endless loops count once).
class Sequence : public Tween
{
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<Tween_Core> core) : Tween(std::move(core)) {}

    // At the end of everything so far.
    Sequence& Append(const Tween& tween);
    // Together with the last appended entry.
    Sequence& Join(const Tween& tween);
    Sequence& Append_Callback(std::function<void()> callback);
    // At a time from the sequence's start; the sequence grows to hold it.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& Insert_Callback(float at, std::function<void()> callback);
};
