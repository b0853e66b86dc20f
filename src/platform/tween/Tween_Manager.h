#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Engine_Module.h"

struct Tween_Core;

// Plays every tween of the running engine, once per frame after the Update hooks and
// routines, on game time (or real time for unscaled tweens). A tween made during a frame
// first moves on the next frame, so it starts at the game time it was made at.
class Tween_Manager : public Engine_Module
{
public:
    // The running engine's manager; added to the engine when it has none yet. The app adds
    // it at start-up, before the first frame, so that no other module's loop is running then.
    static Tween_Manager& Get();

    void Add(std::shared_ptr<Tween_Core> tween);
    // Ends every top-level tween (and every tween nested in a sequence) aimed at target.
    int Kill_Target(const void* target, bool complete);
    // Top-level tweens still running or waiting.
    size_t Active_Count() const;

    void Frame_Update(float dt) override;

private:
    std::vector<std::shared_ptr<Tween_Core>> m_Tweens;
    std::vector<std::shared_ptr<Tween_Core>> m_Added;
};
