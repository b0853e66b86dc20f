#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/Loop_Type.h"

struct Tween_Core;
class Component;
class Game_Object;

// Handle to a running tween, made by Tween_Manager's constructors. Copies refer to the same tween;
// an empty handle (default-constructed, or one whose tween has ended) answers Is_Active()
// false and ignores every call, so "the running animation, if any" needs no null checks.
//
// Unless set otherwise a tween eases Out_Quad, runs once on game time and starts on the frame
// after the one that made it.
class Tween
{
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<Tween_Core> core) : m_Core(std::move(core)) {}

    Tween& Set_Ease(Ease ease);
    // A curve of its own: progress 0..1 in, eased progress out.
    Tween& Set_Ease(std::function<float(float)> curve);
    Tween& Set_Delay(float seconds);
    // loops < 0 repeats for ever. Yoyo runs every second loop backwards.
    Tween& Set_Loops(int loops, Loop_Type type = Loop_Type::Restart);
    // The tween ends quietly, without its completion, when the owner is destroyed.
    Tween& Set_Owner(const Game_Object* owner);
    Tween& Set_Owner(const Component* owner);
    Tween& On_Complete(std::function<void()> callback);
    Tween& On_Update(std::function<void()> callback);

    // Stops the tween where it is; with complete, jumps to the end and calls On_Complete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool Is_Set() const { return m_Core != nullptr; }
    // Running or waiting for its delay; false once completed or killed.
    bool Is_Active() const;
    bool Is_Complete() const;
    // One loop, without the delay.
    float Duration() const;
    // Time run so far, the delay included.
    float Elapsed() const;

    const std::shared_ptr<Tween_Core>& Core() const { return m_Core; }

protected:
    std::shared_ptr<Tween_Core> m_Core;
};
