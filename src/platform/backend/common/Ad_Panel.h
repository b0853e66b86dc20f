#pragma once

#include "platform/ui/Rect.h"

#include <deque>
#include <functional>
#include <string>

// The stand-in ad service's ads on screen: a rewarded video is a full-screen panel counting down
// from Rewarded_Seconds with a close button (closing early skips the reward); an interstitial
// gets its close button after Interstitial_Close_Delay. While a panel shows it takes every
// press. Ads asked for meanwhile wait their turn. Runs on real time, so a paused game still
// shows its ad.
class Ad_Panel
{
public:
    enum class e_Kind
    {
        None,
        Rewarded,
        Interstitial
    };

    static constexpr float Rewarded_Seconds = 5.0f;
    static constexpr float Interstitial_Close_Delay = 2.0f;
    // An interstitial nobody closes goes away by itself, so unattended runs carry on.
    static constexpr float Interstitial_Auto_Close = 8.0f;

    // Screen pixels, origin bottom left, y up, as the interface's.
    void Set_Screen(Vec2 size);

    void Show_Rewarded(std::string placement, std::function<void(bool watched)> finish);
    void Show_Interstitial(std::string placement);

    void Update(float real_dt);
    // A press anywhere; true when the panel took it (it takes all while showing).
    bool Pointer_Down(Vec2 position);

    e_Kind Kind() const { return m_Current.kind; }
    bool Showing() const { return m_Current.kind != e_Kind::None; }
    const std::string& Placement() const { return m_Current.placement; }
    float Elapsed() const { return m_Current.elapsed; }
    // Whole seconds left on the rewarded countdown (5, 4, … 1).
    int Seconds_Left() const;
    bool Close_Available() const;
    Rect Close_Button() const;
    size_t Waiting() const { return m_Queue.size(); }

    // The banner strip along the bottom of the safe area.
    static Rect Banner(const Rect& safe_area);

private:
    struct Ad
    {
        e_Kind kind = e_Kind::None;
        std::string placement;
        std::function<void(bool)> finish;
        float elapsed = 0.0f;
    };

    void Close(bool watched);
    void Next();

    Vec2 m_Screen{540, 960};
    Ad m_Current;
    std::deque<Ad> m_Queue;
};
