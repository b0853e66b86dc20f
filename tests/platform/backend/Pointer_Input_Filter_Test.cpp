/*
 * Checks the filter that turns raw finger, mouse and key events into one clean stream of pointer
 * presses. Events go into the filter, and a Recorder behind it notes what comes out, so the tests
 * compare kinds, ids and positions. The filter drops duplicates and strays, gives a press an id
 * that it keeps until release, and converts positions to drawable pixels. Set_Geometry has to come
 * first, since the conversion depends on it.
 */
#include "platform/backend/common/Pointer_Input_Filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Recorded
{
    char kind; // 'd', 'm', 'u'
    int id;
    Vec2 pos;
};

// Stores what arrives without judging it, so an event the filter should have dropped shows up as
// an extra letter in Kinds.
class Recorder : public Pointer_Target
{
public:
    std::vector<Recorded> events;
    void Pointer_Down(int id, Vec2 p) override { events.push_back({'d', id, p}); }
    void Pointer_Move(int id, Vec2 p) override { events.push_back({'m', id, p}); }
    void Pointer_Up(int id, Vec2 p) override { events.push_back({'u', id, p}); }
    std::string Kinds() const
    {
        std::string s;
        for (auto& e : events)
            s += e.kind;
        return s;
    }
};

// A high-DPI window: 540 × 960 points drawn into 1080 × 1920 pixels.
class Pointer_Input_Filter_Test : public ::testing::Test
{
protected:
    // Drawable pixels are twice the window's points, and the last argument turns y upwards.
    void SetUp() override { filter.Set_Geometry({540, 960}, {1080, 1920}, true); }
    Recorder rec;
    // Declared after rec, whose address it takes, so rec is built first and destroyed last.
    Pointer_Input_Filter filter{&rec};
    using Button = Pointer_Input_Filter::e_Mouse_Button;
    static constexpr uint32_t Touch_Mouse = Pointer_Input_Filter::Touch_Mouse_Id;
};
} // namespace

TEST_F(Pointer_Input_Filter_Test, A_Touch_Reported_As_Finger_And_As_Mouse_Arrives_Once)
{
    // The order a touch screen delivers them: finger first, then the emulated mouse.
    filter.Finger_Down(7, 101, 0.25f, 0.5f);
    // 135 by 480 points is the same spot as the finger's 0.25 by 0.5, so letting both through
    // would press it twice.
    filter.Mouse_Down(Touch_Mouse, Button::Left, 135.0f, 480.0f);
    filter.Finger_Move(7, 101, 0.5f, 0.25f);
    filter.Mouse_Move(Touch_Mouse, 270.0f, 240.0f);
    filter.Finger_Up(7, 101, 0.5f, 0.25f);
    filter.Mouse_Up(Touch_Mouse, Button::Left, 270.0f, 240.0f);

    ASSERT_EQ(rec.Kinds(), "dmu");
    EXPECT_EQ(rec.events[0].id, rec.events[2].id);
    // Pixels of the drawable, y up.
    EXPECT_EQ(rec.events[0].pos, Vec2(270.0f, 960.0f));
    // Finger positions are fractions of the window: 0.5 × 1080 is 540, and 0.25 × 1920 is 480 from
    // the top, so 1440 from the bottom.
    EXPECT_EQ(rec.events[1].pos, Vec2(540.0f, 1440.0f));
    EXPECT_EQ(filter.Pressed_Count(), 0);
}

// The reverse of a doubled touch: here the finger events are the copies, and the mouse is the real
// source.
TEST_F(Pointer_Input_Filter_Test, Mouse_Emulated_Touches_Are_Ignored_And_The_Real_Mouse_Counts)
{
    filter.Finger_Down(Pointer_Input_Filter::Mouse_Touch_Id, 0, 0.5f, 0.5f);
    filter.Mouse_Down(0, Button::Left, 54.0f, 96.0f);
    filter.Mouse_Move(0, 108.0f, 192.0f);
    filter.Finger_Up(Pointer_Input_Filter::Mouse_Touch_Id, 0, 0.5f, 0.5f);
    filter.Mouse_Up(0, Button::Left, 108.0f, 192.0f);

    ASSERT_EQ(rec.Kinds(), "dmu");
    EXPECT_EQ(rec.events[0].id, 0);
    // Mouse positions come in points, so 54 by 96 doubles to 108 by 192 before y is flipped.
    EXPECT_EQ(rec.events[0].pos, Vec2(108.0f, 1920.0f - 192.0f));
    EXPECT_EQ(rec.events[2].pos, Vec2(216.0f, 1920.0f - 384.0f));
}

TEST_F(Pointer_Input_Filter_Test, Stray_And_Repeated_Events_Never_Reach_The_Ui)
{
    filter.Finger_Up(1, 5, 0.1f, 0.1f);          // up without down
    filter.Finger_Move(1, 5, 0.1f, 0.1f);        // move without down
    filter.Mouse_Up(0, Button::Left, 1, 1);      // mouse up without down
    filter.Mouse_Move(0, 10, 10);                // hover
    filter.Mouse_Down(0, Button::Other, 10, 10); // right button
    filter.Key_Press(false, false);              // key up without down
    filter.Finger_Down(1, 5, 0.1f, 0.1f);
    filter.Finger_Down(1, 5, 0.2f, 0.2f); // second down of the same finger
    filter.Key_Press(true, false);
    filter.Key_Press(true, true); // auto-repeat
    filter.Key_Press(true, false);
    // Of all these events, the first finger down and the first key press get through.
    EXPECT_EQ(rec.Kinds(), "dd");
    EXPECT_EQ(rec.events[1].id, 1); // the finger still holds 0
    // A key has no position of its own, so its press lands in the middle of the drawable.
    EXPECT_EQ(rec.events[1].pos, Vec2(540.0f, 960.0f));
}

TEST_F(Pointer_Input_Filter_Test, Every_Press_Takes_The_Lowest_Free_Id)
{
    filter.Finger_Down(1, 900, 0.1f, 0.1f);     // 0
    filter.Finger_Down(1, 901, 0.2f, 0.2f);     // 1
    filter.Finger_Up(1, 900, 0.1f, 0.1f);       // 0 free
    // Finger 900 on another device is a separate press, so fingers must be told apart by device
    // and number together.
    filter.Finger_Down(2, 900, 0.3f, 0.3f);     // another device, same finger number: 0
    filter.Mouse_Down(0, Button::Left, 10, 10); // 2
    filter.Key_Press(true, false);              // 3
    filter.Finger_Up(1, 901, 0.2f, 0.2f);       // 1 free
    filter.Mouse_Up(0, Button::Left, 10, 10);   // 2 free
    filter.Mouse_Down(0, Button::Left, 10, 10); // 1
    std::vector<int> ids;
    for (auto& e : rec.events)
        ids.push_back(e.id);
    // Releases are listed too: the third entry is the up of 0 and the fourth is the new down that
    // takes 0 over. The last three are the ups of 1 and 2, then a down that takes 1, the lower of
    // the two.
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 0, 0, 2, 3, 1, 2, 1}));
}

TEST_F(Pointer_Input_Filter_Test, Release_All_Ends_Every_Press_At_Its_Last_Position)
{
    filter.Finger_Down(1, 1, 0.5f, 0.5f);
    filter.Finger_Move(1, 1, 0.75f, 0.5f);
    filter.Mouse_Down(0, Button::Left, 0, 0);
    filter.Key_Press(true, false);
    // Clears the presses and the move, so what follows counts releases alone.
    rec.events.clear();
    filter.Release_All();
    ASSERT_EQ(rec.Kinds(), "uuu");
    // The release uses the moved position, 0.75 × 1080 = 810, not the 540 where the finger went
    // down.
    EXPECT_EQ(rec.events[0].pos, Vec2(810.0f, 960.0f));
    EXPECT_EQ(filter.Pressed_Count(), 0);
    filter.Release_All();
    // With nothing pressed, a second call must send nothing.
    EXPECT_EQ(rec.events.size(), 3u);
}

TEST(Pointer_Input_Filter, Y_Down_Geometry_Keeps_Window_Orientation_And_Clamps_To_The_Screen)
{
    Recorder rec;
    Pointer_Input_Filter filter(&rec);
    filter.Set_Geometry({540, 960}, {540, 960}, false);
    filter.Mouse_Down(0, Pointer_Input_Filter::e_Mouse_Button::Left, 100.0f, 200.0f);
    filter.Mouse_Move(0, -50.0f, 2000.0f); // dragged out of the window
    ASSERT_EQ(rec.events.size(), 2u);
    EXPECT_EQ(rec.events[0].pos, Vec2(100.0f, 200.0f));
    // Clamping includes the far edge, so 2000 becomes 960 and not 959.
    EXPECT_EQ(rec.events[1].pos, Vec2(0.0f, 960.0f));
}
