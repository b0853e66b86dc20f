/*
 * Checks the hints shown over a level and the tutorial that leads the player through buttons. The
 * hint tests start a level, show or dismiss hints, and compare the visible objects and the
 * backdrop with the marks kept in the store. The button tutorial works on invisible copies laid
 * over the real buttons: clicking a copy moves the panel to its next step, and after the third the
 * panel closes and empties its list.
 */
#include <gtest/gtest.h>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Game_Screen.h"
#include "platform/scene/Game_Object.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect_Transform.h"
#include "shop/Shop_Screen_v02.h"
#include "shop/Tier_Buttons_v02.h"
#include "shop/TutorialPanelUI.h"
#include "shop/Tutorial_Elements.h"
#include "support/Main_Scene_Fixture.h"

class Tutorial_Elements_Test : public Main_Scene_Fixture
{
protected:
    void Start_And_Wait_For_Level()
    {
        Start_Game();
        ASSERT_TRUE(Run_Until("level_ready"));
        // Looked up only once the level is ready, by which time the first hint may already be
        // showing.
        hints = GDG::UI_Control->Tutorial_Elements.Get();
    }
    // The backdrop is the image on the hints object itself; it is the image that is switched, not
    // the object.
    bool Backdrop() const { return hints->Get_Component<Image>()->Enabled(); }

    Tutorial_Elements* hints = nullptr;
};

TEST_F(Tutorial_Elements_Test, The_Tap_And_Hold_Hint_Shows_Once_Per_Install_And_Hides_After_Six_Seconds)
{
    Start_And_Wait_For_Level();
    EXPECT_TRUE(hints->Tap_And_Hold->Active_Self());
    EXPECT_TRUE(Backdrop());
    EXPECT_EQ(Store().Get_Int("Show_Tap_And_Hold", 0), 1) << "stored when shown";
    // 5.9 s and then 0.2 s more put the checks just before and just after the six-second limit.
    Run_Seconds(5.9);
    EXPECT_TRUE(hints->Tap_And_Hold->Active_Self());
    Run_Seconds(0.2);
    EXPECT_FALSE(hints->Tap_And_Hold->Active_Self());
    EXPECT_FALSE(Backdrop());

    hints->Show_Tap_And_Hold();
    EXPECT_FALSE(hints->Tap_And_Hold->Active_Self()) << "the same run";
    Restart_Game();
    ASSERT_TRUE(Run_Until("level_ready"));
    // Fetched again because the restart builds the scene anew, and the earlier pointer belongs to
    // the old one.
    hints = GDG::UI_Control->Tutorial_Elements.Get();
    EXPECT_FALSE(hints->Tap_And_Hold->Active_Self()) << "after a restart";

    // With the mark deleted the hint appears again, which shows that the mark was what held it
    // back.
    hints->DeleteShowTapAndHoldTutSave();
    hints->Show_Tap_And_Hold();
    EXPECT_TRUE(hints->Tap_And_Hold->Active_Self());
}

TEST_F(Tutorial_Elements_Test, The_Ticket_Panel_Shows_Once_And_The_Dismiss_Button_Hides_Every_Hint)
{
    Start_And_Wait_For_Level();
    hints->Show_Ticket_Info();
    EXPECT_TRUE(hints->Ticket_Info->Active_Self());
    // Two hints are now up besides the one the level start brought, so the single dismissal has
    // several to hide.
    hints->Show_Swipe_Freely();
    hints->Hide_Tuto_Button();
    EXPECT_FALSE(hints->Ticket_Info->Active_Self());
    EXPECT_FALSE(hints->Swipe_Freely->Active_Self());
    EXPECT_FALSE(hints->Tap_And_Hold->Active_Self());
    EXPECT_FALSE(Backdrop());
    hints->Show_Ticket_Info();
    EXPECT_FALSE(hints->Ticket_Info->Active_Self()) << "a second ticket";
    // The mark outlives the dismissal, which is why the second call above shows nothing.
    EXPECT_EQ(Store().Get_Int("Ticket_Tutorial_Shown", 0), 1);
}

// The shop tutorial: the shop button (copied at once), then two tier tabs that exist only on
// the shop screen the first step opens (copied when they become current).
TEST_F(Tutorial_Elements_Test, A_Three_Step_Button_Tutorial_Points_At_Each_Copy_In_Turn_Then_Hides)
{
    Start_And_Wait_For_Level();
    UI_Control& ui = *GDG::UI_Control;
    TutorialPanelUI& panel = *ui.Tutorial_Panel_UI;
    Game_Object& shop_button = ui.Game_Screen->Shop_Button->Object();
    EXPECT_FALSE(panel.Object().Active_Self());
    ui.ShowShopTutorial();
    ASSERT_TRUE(panel.Object().Active_Self());
    // Fatal on a mismatch because the lines below index the list up to 2.
    ASSERT_EQ(panel.ButtonsList.size(), 3u);
    EXPECT_TRUE(panel.ButtonsList[0].Cloned_Tutorial_Button);
    EXPECT_FALSE(panel.ButtonsList[1].Cloned_Tutorial_Button);
    EXPECT_FALSE(panel.ButtonsList[2].Cloned_Tutorial_Button);

    for (int step = 0; step < 3; ++step)
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(panel.Button_Index, step);
        // Read inside the loop, since the tabs of steps 1 and 2 exist only after the click of step
        // 0 has opened the shop.
        Game_Object* real = panel.ButtonsList[size_t(step)].Tutorial_Button.Get();
        // Kept as a handle: the click below frees the copy.
        const Ref<Game_Object> copy_ref = panel.ButtonsList[size_t(step)].Cloned_Tutorial_Button;
        Game_Object* copy = copy_ref.Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Parent(), &panel.Object());
        // First among its siblings means drawn first, so the hand lies on top of the copy.
        EXPECT_EQ(copy->Sibling_Index(), 0) << "beneath the hand";
        // Zero alpha hides the copy, yet it still takes the click further down.
        EXPECT_EQ(copy->Get_Component<Canvas_Group>()->Get_Alpha(), 0.0f) << "invisible";
        if (step > 0)
            Run_Seconds(0.4); // the shop window grows open; the copy waits where its tab ends up
        Vec2 real_centre = real->Get_Component<Rect_Transform>()->Screen_Rect().Center();
        Vec2 copy_centre = copy->Get_Component<Rect_Transform>()->Screen_Rect().Center();
        // Compared in screen space because the copy and the real button have different parents;
        // half a pixel is allowed for rounding.
        EXPECT_NEAR(copy_centre.x, real_centre.x, 0.5f);
        EXPECT_NEAR(copy_centre.y, real_centre.y, 0.5f);

        // Gives the hand time to reach the copy before its position is read.
        Run_Seconds(0.15);
        Game_Object& hand = *panel.Hand_Rect;
        EXPECT_TRUE(hand.Active_Self());
        // The hand points with its pivot, so the pivot and not the centre of its rect must meet
        // the copy's centre.
        Vec2 hand_at = hand.Get_Component<Rect_Transform>()->Screen_Pivot();
        EXPECT_NEAR(hand_at.x, copy_centre.x, 0.5f);
        EXPECT_NEAR(hand_at.y, copy_centre.y, 0.5f);

        // The click goes to the copy, never to the real button, so the shop opening in step 0
        // proves that the copy passes the action on.
        copy->Get_Component<Button>()->Click();
        Run_Frames(1);
        EXPECT_EQ(copy_ref.Get(), nullptr) << "the copy is gone";
        if (step == 0)
        {
            EXPECT_TRUE(ui.Shop_Screen_v02->Object().Active_Self())
                << "the copy does what the real button does";
        }
    }
    EXPECT_FALSE(panel.Object().Active_Self());
    // Emptied and set back to index 0, the same state as before a first run.
    EXPECT_TRUE(panel.ButtonsList.empty());
    EXPECT_EQ(panel.Button_Index, 0);
    EXPECT_TRUE(shop_button.Active_Self()) << "the real button is left alone";
}
