#include "platform/backend/common/Ad_Panel.h"

#include <algorithm>
#include <cmath>
#include <utility>

void Ad_Panel::Set_Screen(Vec2 size)
{
    m_Screen = size;
}

void Ad_Panel::Show_Rewarded(std::string placement, std::function<void(bool watched)> finish)
{
    m_Queue.push_back({e_Kind::Rewarded, std::move(placement), std::move(finish), 0.0f});
    if (!Showing())
        Next();
}

void Ad_Panel::Show_Interstitial(std::string placement)
{
    m_Queue.push_back({e_Kind::Interstitial, std::move(placement), {}, 0.0f});
    if (!Showing())
        Next();
}

void Ad_Panel::Next()
{
    m_Current = {};
    if (m_Queue.empty())
        return;
    m_Current = std::move(m_Queue.front());
    m_Queue.pop_front();
}

void Ad_Panel::Close(bool watched)
{
    // The panel is gone before the game hears the result, so a reward that asks for another
    // ad queues behind nothing.
    auto finish = std::move(m_Current.finish);
    Next();
    if (finish)
        finish(watched);
}

void Ad_Panel::Update(float real_dt)
{
    if (!Showing())
        return;
    m_Current.elapsed += std::max(0.0f, real_dt);
    if (m_Current.kind == e_Kind::Rewarded && m_Current.elapsed >= Rewarded_Seconds)
        Close(true);
    else if (m_Current.kind == e_Kind::Interstitial && m_Current.elapsed >= Interstitial_Auto_Close)
        Close(false);
}

int Ad_Panel::Seconds_Left() const
{
    if (m_Current.kind != e_Kind::Rewarded)
        return 0;
    return std::max(0, static_cast<int>(std::ceil(Rewarded_Seconds - m_Current.elapsed)));
}

bool Ad_Panel::Close_Available() const
{
    switch (m_Current.kind)
    {
    case e_Kind::Rewarded:
        return true;
    case e_Kind::Interstitial:
        return m_Current.elapsed >= Interstitial_Close_Delay;
    case e_Kind::None:
        break;
    }
    return false;
}

Rect Ad_Panel::Close_Button() const
{
    // Top right, large enough for a thumb.
    const float side = std::max(44.0f, std::min(m_Screen.x, m_Screen.y) * 0.12f);
    const float margin = side * 0.35f;
    return {m_Screen.x - margin - side, m_Screen.y - margin - side, side, side};
}

bool Ad_Panel::Pointer_Down(Vec2 position)
{
    if (!Showing())
        return false;
    if (Close_Available() && Close_Button().Contains(position))
        Close(false);
    return true;
}

Rect Ad_Panel::Banner(const Rect& safe_area)
{
    // A phone banner is 50 points tall on a 320-point-wide screen; ours scales with the width
    // at half that density, so it stays a strip.
    const float h = std::max(32.0f, safe_area.width * 50.0f / 320.0f * 0.5f);
    return {safe_area.x, safe_area.y, safe_area.width, h};
}
