/*
 * Merges fingers, the left mouse button and one key into a single stream of numbered pointers for
 * m_Target, in drawable pixels. A press takes the lowest free id and keeps it until its release;
 * moves and releases without a known press are dropped. Presses are recorded even with no target
 * set, and the record is updated before the target is called.
 */
#include "platform/backend/common/Pointer_Input_Filter.h"

#include <algorithm>

void Pointer_Input_Filter::Set_Geometry(Vec2 window_points, Vec2 drawable_pixels, bool y_up)
{
    // Sizes are held to at least 1 because From_Points divides by them.
    m_Points = {std::max(1.0f, window_points.x), std::max(1.0f, window_points.y)};
    m_Pixels = {std::max(1.0f, drawable_pixels.x), std::max(1.0f, drawable_pixels.y)};
    m_Y_Up = y_up;
}

Vec2 Pointer_Input_Filter::From_Normalised(float nx, float ny) const
{
    nx = std::clamp(nx, 0.0f, 1.0f);
    ny = std::clamp(ny, 0.0f, 1.0f);
    // On 1080 x 1920 pixels, (0.25, 0.25) becomes (270, 1440) with y up and (270, 480) with y
    // down. The clamp above holds a drag that leaves the window at its edge.
    return {nx * m_Pixels.x, (m_Y_Up ? 1.0f - ny : ny) * m_Pixels.y};
}

Vec2 Pointer_Input_Filter::From_Points(float x, float y) const
{
    return From_Normalised(x / m_Points.x, y / m_Points.y);
}

Pointer_Input_Filter::Finger* Pointer_Input_Filter::Find_Finger(int64_t touch_id, int64_t finger_id)
{
    for (Finger& f : m_Fingers)
        if (f.touch_id == touch_id && f.finger_id == finger_id)
            return &f;
    return nullptr;
}

int Pointer_Input_Filter::Free_Pointer_Id() const
{
    // Ids are reused: with 0 and 1 held and 0 lifted, the next press gets 0 while the other stays
    // 1. The search ends because only finitely many ids are held.
    for (int id = 0;; ++id)
    {
        bool used = (m_Mouse_Down && m_Mouse_Pointer == id) || (m_Key_Down && m_Key_Pointer == id) ||
                    std::any_of(m_Fingers.begin(), m_Fingers.end(),
                                [id](const Finger& f) { return f.pointer_id == id; });
        if (!used)
            return id;
    }
}

void Pointer_Input_Filter::Finger_Down(int64_t touch_id, int64_t finger_id, float nx, float ny)
{
    // A second down for a finger already held is ignored, so the target never gets two downs for
    // one release.
    if (touch_id == Mouse_Touch_Id || Find_Finger(touch_id, finger_id))
        return;
    Finger f{touch_id, finger_id, Free_Pointer_Id(), From_Normalised(nx, ny)};
    m_Fingers.push_back(f);
    if (m_Target)
        m_Target->Pointer_Down(f.pointer_id, f.last);
}

void Pointer_Input_Filter::Finger_Move(int64_t touch_id, int64_t finger_id, float nx, float ny)
{
    Finger* f = Find_Finger(touch_id, finger_id);
    if (!f)
        return;
    f->last = From_Normalised(nx, ny);
    if (m_Target)
        m_Target->Pointer_Move(f->pointer_id, f->last);
}

void Pointer_Input_Filter::Finger_Up(int64_t touch_id, int64_t finger_id, float nx, float ny)
{
    Finger* f = Find_Finger(touch_id, finger_id);
    if (!f)
        return;
    // Copied because the erase invalidates f. The finger is gone before the target hears of it, so
    // Pressed_Count no longer includes it during the call.
    Finger ended = *f;
    ended.last = From_Normalised(nx, ny);
    m_Fingers.erase(m_Fingers.begin() + (f - m_Fingers.data()));
    if (m_Target)
        m_Target->Pointer_Up(ended.pointer_id, ended.last);
}

void Pointer_Input_Filter::Mouse_Down(uint32_t which, e_Mouse_Button button, float x, float y)
{
    if (which == Touch_Mouse_Id || button != e_Mouse_Button::Left || m_Mouse_Down)
        return;
    // The id is chosen before the button is marked as down; otherwise the id of the last press
    // would count as taken.
    m_Mouse_Pointer = Free_Pointer_Id();
    m_Mouse_Down = true;
    m_Mouse_Last = From_Points(x, y);
    if (m_Target)
        m_Target->Pointer_Down(m_Mouse_Pointer, m_Mouse_Last);
}

void Pointer_Input_Filter::Mouse_Move(uint32_t which, float x, float y)
{
    // Hover is not a pointer on a phone; only drags are passed on.
    if (which == Touch_Mouse_Id || !m_Mouse_Down)
        return;
    m_Mouse_Last = From_Points(x, y);
    if (m_Target)
        m_Target->Pointer_Move(m_Mouse_Pointer, m_Mouse_Last);
}

void Pointer_Input_Filter::Mouse_Up(uint32_t which, e_Mouse_Button button, float x, float y)
{
    if (which == Touch_Mouse_Id || button != e_Mouse_Button::Left || !m_Mouse_Down)
        return;
    m_Mouse_Down = false;
    m_Mouse_Last = From_Points(x, y);
    if (m_Target)
        m_Target->Pointer_Up(m_Mouse_Pointer, m_Mouse_Last);
}

void Pointer_Input_Filter::Key_Press(bool down, bool repeat)
{
    if (repeat || down == m_Key_Down)
        return;
    if (down)
        m_Key_Pointer = Free_Pointer_Id();
    m_Key_Down = down;
    // The key presses at the middle of the drawable, which is the same point with y up or down.
    Vec2 centre = m_Pixels * 0.5f;
    if (!m_Target)
        return;
    if (down)
        m_Target->Pointer_Down(m_Key_Pointer, centre);
    else
        m_Target->Pointer_Up(m_Key_Pointer, centre);
}

void Pointer_Input_Filter::Release_All()
{
    // The list is emptied first, so the target's handlers find no finger still held. Each pointer
    // is released where it was last seen.
    std::vector<Finger> fingers;
    fingers.swap(m_Fingers);
    for (const Finger& f : fingers)
        if (m_Target)
            m_Target->Pointer_Up(f.pointer_id, f.last);
    if (m_Mouse_Down)
    {
        m_Mouse_Down = false;
        if (m_Target)
            m_Target->Pointer_Up(m_Mouse_Pointer, m_Mouse_Last);
    }
    // Sent as an ordinary key release, so the flag and the target are handled in one place.
    if (m_Key_Down)
        Key_Press(false, false);
}

int Pointer_Input_Filter::Pressed_Count() const
{
    return static_cast<int>(m_Fingers.size()) + (m_Mouse_Down ? 1 : 0) + (m_Key_Down ? 1 : 0);
}
