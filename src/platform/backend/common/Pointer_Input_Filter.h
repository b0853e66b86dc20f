#pragma once

#include "platform/backend/common/Pointer_Target.h"
#include "platform/math/Vec2.h"

#include <cstdint>
#include <vector>

// Turns the window's raw finger, mouse and key events into one stream of pointer events.
// Touch screens report every touch twice (as a finger and again as a mouse event from the touch
// mouse id), and mouse-to-touch emulation does the reverse; each press is taken once. Positions
// become screen pixels of the drawable (high-DPI aware), y up or down as the UI wants it.
// Stray ends (an up without a down, a second down) are dropped so the UI never sees them.
class Pointer_Input_Filter
{
public:
    // The ids the window uses for emulated input; mirrored by static_asserts in the backend.
    static constexpr uint32_t Touch_Mouse_Id = 0xFFFFFFFFu;
    static constexpr int64_t Mouse_Touch_Id = -1;

    // Every press takes the lowest free pointer id, as phones number their touches: a lone
    // finger, mouse button or key press is pointer 0.

    enum class e_Mouse_Button
    {
        Left,
        Other
    };

    explicit Pointer_Input_Filter(Pointer_Target* target = nullptr) : m_Target(target) {}

    void Set_Target(Pointer_Target* target) { m_Target = target; }
    // Window size in points (mouse coordinates) and the drawable's size in pixels.
    void Set_Geometry(Vec2 window_points, Vec2 drawable_pixels, bool y_up);
    Vec2 Screen_Size() const { return m_Pixels; }

    // Finger positions are normalised 0..1 over the window, origin at the top left.
    void Finger_Down(int64_t touch_id, int64_t finger_id, float nx, float ny);
    void Finger_Move(int64_t touch_id, int64_t finger_id, float nx, float ny);
    void Finger_Up(int64_t touch_id, int64_t finger_id, float nx, float ny);

    // Mouse positions are window points, origin at the top left.
    void Mouse_Down(uint32_t which, e_Mouse_Button button, float x, float y);
    void Mouse_Move(uint32_t which, float x, float y);
    void Mouse_Up(uint32_t which, e_Mouse_Button button, float x, float y);

    // A held key acts as a press at the screen centre; repeats are ignored.
    void Key_Press(bool down, bool repeat);

    // Ends every press (focus lost, window hidden) so nothing stays held.
    void Release_All();

    int Pressed_Count() const;

private:
    struct Finger
    {
        int64_t touch_id;
        int64_t finger_id;
        int pointer_id;
        Vec2 last;
    };

    Vec2 From_Points(float x, float y) const;
    Vec2 From_Normalised(float nx, float ny) const;
    Finger* Find_Finger(int64_t touch_id, int64_t finger_id);
    int Free_Pointer_Id() const;

    Pointer_Target* m_Target;
    Vec2 m_Points{540, 960};
    Vec2 m_Pixels{540, 960};
    bool m_Y_Up = false;
    std::vector<Finger> m_Fingers;
    bool m_Mouse_Down = false;
    int m_Mouse_Pointer = 0;
    Vec2 m_Mouse_Last{};
    bool m_Key_Down = false;
    int m_Key_Pointer = 0;
};
