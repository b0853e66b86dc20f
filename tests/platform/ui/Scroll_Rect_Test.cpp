/*
 * Checks a horizontal scroll view by driving real pointer events and frames through it and reading
 * back both the normalized position and the content's place on screen. The fixture builds canvas,
 * view, content and a clickable item, one inside the other, and the tests scroll either by setting
 * the position or by dragging. Expected numbers are screen pixels, so canvas units are halved.
 * Frames matter only where speed does: most drags run none, while the fling test runs one after
 * each move.
 */
#include "UI_Fixture.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect_Mask.h"
#include "platform/ui/Scroll_Rect.h"

namespace
{
// A 400-unit view (200 pixels, x 170..370) over a 1200-unit list: 400 pixels stay hidden.
class Scroll_Rect_Test : public UI_Fixture
{
protected:
    // With position 0 the content's left edge lies on the view's, at x 170, because both its
    // anchor and its pivot sit on the left.
    void SetUp() override
    {
        canvas = Make_Canvas();
        view = Make_Rect(&canvas->Object(), "View", {0, 0}, {400, 200});
        // Gives presses something to hit where no item lies: the content has no graphic of its
        // own, and the drags from x 300 miss the item.
        view->Object().Add_Component<Image>();
        view->Object().Add_Component<Rect_Mask>();
        scroll = view->Object().Add_Component<Scroll_Rect>();
        Game_Object* content_object = engine.Create_Object("Content", &view->Object());
        content = Place(content_object, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1200, 200});
        scroll->Content = content;
        Game_Object* item_object = engine.Create_Object("Item", content_object);
        // The item's centre is 100 units, or 50 pixels, into the content: 170 + 50 = 220 on
        // screen, so it spans 195..245 when unscrolled.
        Place(item_object, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100});
        item_object->Add_Component<Image>();
        item = item_object->Add_Component<Button>();
        item->Add_Listener([this] { ++clicks; });
    }

    float Content_Left() { return content->Screen_Rect().x; }
    // Starts at step 1 so that the last move lands exactly on the release point. With frames, each
    // step takes 1/60 s, which gives the movement a speed.
    void Drag(Vec2 from, Vec2 to, int steps, bool with_frames = false)
    {
        Events().Pointer_Down(0, from);
        for (int i = 1; i <= steps; ++i)
        {
            Events().Pointer_Move(0, Vec2::Lerp(from, to, float(i) / float(steps)));
            if (with_frames)
                engine.Run_Frame(1.0 / 60);
        }
        Events().Pointer_Up(0, to);
    }

    Canvas* canvas = nullptr;
    Rect_Transform* view = nullptr;
    Rect_Transform* content = nullptr;
    Scroll_Rect* scroll = nullptr;
    Button* item = nullptr;
    int clicks = 0;
};

TEST_F(Scroll_Rect_Test, Normalized_Position_Maps_To_The_Content_And_Clamps)
{
    struct Case
    {
        float set, read, content_left;
    };
    // 400 pixels are hidden, so 0.25 moves the left edge from 170 to 70 and 1 moves it to -230.
    // Values outside 0..1 read back clamped.
    const Case cases[] = {{0, 0, 170}, {1, 1, -230}, {0.25f, 0.25f, 70}, {2, 1, -230}, {-1, 0, 170}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.set);
        scroll->Set_Horizontal_Normalized_Position(c.set);
        EXPECT_NEAR(scroll->Get_Horizontal_Normalized_Position(), c.read, 1e-5f);
        EXPECT_NEAR(Content_Left(), c.content_left, 1e-3f);
    }
}

TEST_F(Scroll_Rect_Test, Content_That_Fits_The_View_Does_Not_Scroll)
{
    // 300 units are 150 pixels, less than the view's 200, so nothing is hidden and neither the
    // setter nor a drag may move it.
    content->Size_Delta = {300, 200};
    scroll->Set_Horizontal_Normalized_Position(1);
    EXPECT_FLOAT_EQ(scroll->Get_Horizontal_Normalized_Position(), 0);
    Drag({300, 480}, {200, 480}, 5);
    EXPECT_FLOAT_EQ(Content_Left(), 170);
}

TEST_F(Scroll_Rect_Test, Content_Follows_A_Drag_Within_Its_Ends_And_The_Item_Does_Not_Click)
{
    Vec2 on_item = item->Get_Component<Rect_Transform>()->Screen_Pivot();
    // The finger moves 100 of the 400 hidden pixels to the left, hence 0.25; no distance is lost
    // to the drag threshold.
    Drag(on_item, on_item + Vec2{-100, 40}, 5);
    EXPECT_NEAR(scroll->Get_Horizontal_Normalized_Position(), 0.25f, 1e-5f);
    EXPECT_NEAR(content->Screen_Rect().y, 430, 1e-3f); // horizontal only
    EXPECT_EQ(clicks, 0);

    Drag({300, 480}, {800, 480}, 5); // far past the start
    EXPECT_FLOAT_EQ(scroll->Get_Horizontal_Normalized_Position(), 0);
    Drag({300, 480}, {-900, 480}, 5); // far past the end
    EXPECT_FLOAT_EQ(scroll->Get_Horizontal_Normalized_Position(), 1);

    // A plain tap on a scrolled item still clicks it.
    scroll->Set_Horizontal_Normalized_Position(0);
    Tap(on_item);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Scroll_Rect_Test, A_Fling_Glides_On_Slows_And_Stops_At_The_End)
{
    Drag({360, 480}, {240, 480}, 6, true); // 20 pixels a frame
    float released = scroll->Get_Horizontal_Normalized_Position();
    EXPECT_LT(scroll->Velocity().x, 0.0f);
    engine.Run_Frame(1.0 / 60);
    float after_one = scroll->Get_Horizontal_Normalized_Position();
    EXPECT_GT(after_one, released);
    // Ten seconds of frames, enough for the glide to end with a speed of exactly zero.
    for (int i = 0; i < 600; ++i)
        engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(scroll->Velocity(), Vec2{});
    float settled = scroll->Get_Horizontal_Normalized_Position();
    EXPECT_GT(settled, after_one);
    EXPECT_LE(settled, 1.0f);

    // A finger on the gliding list stops it.
    scroll->Set_Horizontal_Normalized_Position(0);
    Drag({360, 480}, {240, 480}, 6, true);
    Events().Pointer_Down(0, {300, 480});
    EXPECT_EQ(scroll->Velocity(), Vec2{});
    Events().Pointer_Up(0, {300, 480});

    // Without inertia the list must stay where the release left it, even after the same fast drag.
    scroll->Inertia = false;
    scroll->Set_Horizontal_Normalized_Position(0);
    Drag({360, 480}, {240, 480}, 6, true);
    float without = scroll->Get_Horizontal_Normalized_Position();
    engine.Run_Frame(1.0 / 60);
    EXPECT_FLOAT_EQ(scroll->Get_Horizontal_Normalized_Position(), without);
}
} // namespace
