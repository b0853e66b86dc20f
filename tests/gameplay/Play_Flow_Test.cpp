/*
 * Drives the main scene by touch and by direct calls, and checks the following camera, the gold
 * rush fever across a revive and the coin popups. Set-up starts the game and waits for the level,
 * so the tests find the player, level, camera and screens through the GDG globals. Named events
 * such as "step" and "level_ready" tell a test when the game has got far enough to be read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GDG.h"
#include "core/Game_Section.h"
#include "core/Section_Control.h"
#include "core/UI_Control.h"
#include "gameplay/Camera_Control.h"
#include "gameplay/Character_Control.h"
#include "gameplay/Coin_Popups.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Game_Camera_Control.h"
#include "gameplay/Game_Screen.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Player_Control.h"
#include "gameplay/Screen_Touch.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Screen.h"
#include "progression/Game_Control.h"
#include "services/Level_Failed_Screen.h"
#include "support/Main_Scene_Fixture.h"

namespace
{
// The real game, played through its touch surface as a finger would.
class Play_Flow_Test : public Main_Scene_Fixture
{
protected:
    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        // A fatal failure in SetUp makes gtest skip the test body, so no test touches the globals
        // before the level is ready.
        ASSERT_TRUE(Run_Until("level_ready"));
    }

    // Holds the touch for 0.7 s, lets go and waits up to 2 s for one more "step" event. The count
    // is read before the press, so a step that lands during the hold is accepted too. A failed
    // ASSERT leaves this helper but not the calling test.
    void Take_Step()
    {
        const int before = Count("step");
        Touch(true);
        Run_Seconds(0.7);
        Touch(false);
        ASSERT_TRUE(Run_Until("step", 2.0, before + 1));
    }
    // Entries of the level's list may be empty, hence the test before the flag. Returns null when
    // no object fails her, so callers assert on the result.
    Crush_Object* First_Failing() const
    {
        for (auto& crush : GDG::Level_Control->Crush_Objects)
            if (crush && crush->Fail)
                return crush.Get();
        return nullptr;
    }
    static Transform& Camera_Pose() { return GDG::Camera_Control->Camera->Get_Transform(); }
    // Where the rig aims: between her feet.
    static float Target_Z() { return GDG::Player_Control->Camera_Target->Get_Transform().Position().z; }
};

TEST_F(Play_Flow_Test, The_Camera_Keeps_Its_Distance_Step_After_Step_And_Freezes_When_She_Falls)
{
    Run_Seconds(1.0);
    const float start_z = Camera_Pose().Position().z;
    // Measured after a second of settling; the steps below must bring the camera back to this same
    // gap.
    const float offset = start_z - Target_Z();
    for (int i = 0; i < 3; ++i)
        Take_Step();
    Run_Seconds(1.0);
    // Without this check the constant gap would also hold for a player who stood still.
    EXPECT_GT(Camera_Pose().Position().z, start_z + 0.5f) << "she walked on and the camera with her";
    EXPECT_NEAR(Camera_Pose().Position().z - Target_Z(), offset, 0.05f);

    Crush_Object* obstacle = First_Failing();
    ASSERT_NE(obstacle, nullptr);
    // Forces the falling outcome, whatever flags the level gave this object.
    obstacle->Slide = false;
    obstacle->Ragdoll = true;
    // Called directly, so she need not walk up to the obstacle first.
    GDG::Player_Control->Handle_Fail(obstacle);
    ASSERT_EQ(Count("level_failed"), 1);
    const Vec3 frozen = Camera_Pose().Position();
    EXPECT_EQ(GDG::Camera_Control->Game_Camera_Control->Camera_Target.Get(), nullptr);
    Run_Seconds(2.0);
    EXPECT_EQ(Camera_Pose().Position(), frozen) << "no following and no shake during the fall";
}

TEST_F(Play_Flow_Test, A_Gold_Rush_Level_Is_Gold_Again_After_A_Revive)
{
    Game_Control& game = *GDG::Game_Control;
    const auto& levels = *game.Levels;
    const auto at = std::find(levels.begin(), levels.end(), "Level_Gold_Rush");
    // Must hold before the load below: with no match the computed index would equal the size of
    // the list, one past its last level.
    ASSERT_NE(at, levels.end());
    static_cast<Game_Section*>(GDG::Section_Control->Game_Section.Get())
        ->Load_Level(int(at - levels.begin()));
    // Waits for the second "level_ready", as set-up already used up the first.
    ASSERT_TRUE(Run_Until("level_ready", 3.0, 2));
    ASSERT_EQ(game.Current_Scene_Name, "Level_Gold_Rush");
    Player_Control* first = GDG::Player_Control.Get();
    EXPECT_EQ(first->Fever_Mode, Player_Control::e_Fever_Mode::Fever_Active);
    EXPECT_TRUE(first->Gold_Rain_Particles->Active_Self());

    Crush_Object* obstacle = First_Failing();
    ASSERT_NE(obstacle, nullptr);
    Crush_Object* other = nullptr;
    // Picks an uncrushed object that does not fail her, to watch its material. There is no break,
    // so the last match in the list is taken.
    for (auto& crush : GDG::Level_Control->Crush_Objects)
        if (crush && !crush->Fail && !crush->Crushed)
            other = crush.Get();
    ASSERT_NE(other, nullptr);
    // The same renderer is read before the failure, after it and after the revive, so the test
    // relies on the level's objects staying in place while the player is replaced.
    const Renderer* model = other->Object().Get_Component_In_Children<Renderer>(true);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Materials.at(0), "Gold");

    first->Handle_Fail(obstacle);
    EXPECT_NE(model->Materials.at(0), "Gold") << "the fever ends with the attempt";
    GDG::UI_Control->Level_Failed_Screen->Revive_Clicked();
    ASSERT_TRUE(Run_Until("section:Revive_Game_Section", 1.0));
    Run_Frames(1);
    Player_Control* second = GDG::Player_Control.Get();
    // The revive supplies a new player, so its fever has to be started afresh and is not carried
    // over.
    ASSERT_NE(second, first);
    EXPECT_TRUE(second->isGoldRushLevel);
    EXPECT_EQ(second->Fever_Mode, Player_Control::e_Fever_Mode::Fever_Active);
    EXPECT_EQ(model->Materials.at(0), "Gold");
    EXPECT_EQ(GDG::Camera_Control->Game_Camera_Control->Camera_Target.Get(), second->Camera_Target.Get());
}
// A crush that pays announces itself: the wallet takes the coins and the game screen's popups,
// listening while they are on, show the "+N"; switched off, they show nothing, and the coins
// are paid all the same.
TEST_F(Play_Flow_Test, A_Paid_Crush_Shows_Its_Coins_On_The_Game_Screen_While_It_Listens)
{
    // Two objects are needed, one for the popups switched on and one for them switched off,
    // because an object can be crushed just once.
    std::vector<Crush_Object*> paying;
    for (auto& crush : GDG::Level_Control->Crush_Objects)
        if (crush && !crush->Fail && crush->Coins > 0 && !crush->Crushed)
            paying.push_back(crush.Get());
    ASSERT_GE(paying.size(), 2u);
    Coin_Popups* popups = GDG::UI_Control->Game_Screen->Coin_Popups.Get();
    ASSERT_NE(popups, nullptr);
    ASSERT_TRUE(popups->Is_Active_And_Enabled());

    const int coins = GDG::Game_Control->Coins;
    const int texts = popups->Live_Texts;
    paying[0]->Crush();
    // The sum is exactly the object's own coins, so no fever bonus may be running here.
    EXPECT_EQ(GDG::Game_Control->Coins, coins + paying[0]->Coins);
    EXPECT_EQ(popups->Live_Texts, texts + 1) << "the +N of the first crush";

    popups->Set_Enabled(false);
    paying[1]->Crush();
    EXPECT_EQ(GDG::Game_Control->Coins, coins + paying[0]->Coins + paying[1]->Coins);
    // No frame runs between the two crushes, so the first text can't have expired and the
    // unchanged count means that no second one was added.
    EXPECT_EQ(popups->Live_Texts, texts + 1) << "switched off, the popups heard nothing";
    popups->Set_Enabled(true);
}
} // namespace
