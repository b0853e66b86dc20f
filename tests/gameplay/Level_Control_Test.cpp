#include <gtest/gtest.h>

#include <vector>

#include "core/GDG.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Finish_Block.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Player_Control.h"
#include "platform/external/Ad_Request.h"
#include "platform/external/Services.h"
#include "platform/external/Stand_In_Ad_Service.h"
#include "platform/render/Sky.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log_Capture.h"
#include "platform/util/Main_Thread_Queue.h"
#include "services/Monetization_Control.h"

class Level_Control_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The queue and the services are static, so they are cleared before and after a test; work
        // left queued could otherwise run against an engine that is gone.
        Main_Thread_Queue::Clear();
        Services::Install_Stand_Ins("");
        Game_Object* root = engine.Create_Object("Level_Control");
        level = root->Add_Component<Level_Control>();
        player = engine.Create_Object("Player", root)->Add_Component<Player_Control>();
        // Set before Init, which ties the level's callbacks to this player; tests then fire them
        // through Level_Failed and Level_Completed.
        level->Player_Control = player;
        objects = engine.Create_Object("Objects", root);
        GDG::Monetization_Control = engine.Create_Object("Ads")->Add_Component<Monetization_Control>();
        // The spacing of interstitials is the ad policy's own business.
        GDG::Monetization_Control->Ad_Watch_Interval = 0.0f;
    }
    void TearDown() override
    {
        Services::Reset();
        Main_Thread_Queue::Clear();
    }

    // Only z differs between objects, so it alone decides their place in the list. The object is
    // switched off last, after its component was added to an active object.
    Crush_Object* Add_Crush(const char* name, float z, bool fail = false, bool active = true)
    {
        Game_Object* o = engine.Create_Object(name, objects);
        o->Get_Transform().Set_Position(Vec3(0, 0, z));
        auto* crush = o->Add_Component<Crush_Object>();
        crush->Fail = fail;
        o->Set_Active(active);
        return crush;
    }

    void Init()
    {
        level->Init_Level([this] { ++completed; }, [this] { ++failed; });
    }

    // Declared before the engine, so it is built first and destroyed last and spans the engine's
    // whole life.
    Log_Capture log;
    Engine engine;
    Level_Control* level = nullptr;
    Player_Control* player = nullptr;
    Game_Object* objects = nullptr;
    int completed = 0;
    int failed = 0;
};

TEST_F(Level_Control_Test, The_Crush_List_Is_In_Walking_Order_With_Inactive_Objects)
{
    // Created out of order on purpose: sorting by z gives 1, 4, 6, 6, 9. The twins share a z, so
    // either order between them is accepted.
    Crush_Object* far = Add_Crush("Far", 9);
    Crush_Object* near = Add_Crush("Near", 1);
    Crush_Object* hidden = Add_Crush("Hidden", 4, false, false);
    Crush_Object* twin_a = Add_Crush("Twin_A", 6);
    Crush_Object* twin_b = Add_Crush("Twin_B", 6);
    Init();
    ASSERT_EQ(level->Crush_Objects.size(), 5u);
    EXPECT_EQ(level->Crush_Objects[0].Get(), near);
    EXPECT_EQ(level->Crush_Objects[1].Get(), hidden);
    const std::vector<Crush_Object*> twins{level->Crush_Objects[2].Get(), level->Crush_Objects[3].Get()};
    EXPECT_TRUE((twins == std::vector<Crush_Object*>{twin_a, twin_b}) ||
                (twins == std::vector<Crush_Object*>{twin_b, twin_a}));
    EXPECT_EQ(level->Crush_Objects[4].Get(), far);
}

TEST_F(Level_Control_Test, The_Next_Safe_Object_Skips_Failing_And_Destroyed_Ones)
{
    Crush_Object* f1 = Add_Crush("F1", 1, true);
    Add_Crush("F2", 2, true);
    Crush_Object* gone = Add_Crush("Gone", 3);
    Crush_Object* s = Add_Crush("S", 4);
    Crush_Object* last = Add_Crush("Last", 5, true);
    Crush_Object* outside = engine.Create_Object("Outside")->Add_Component<Crush_Object>();
    Init();
    // The list was built by Init and keeps an entry for Gone. A frame of zero length lets the
    // removal finish without game time passing.
    engine.Destroy(&gone->Object());
    engine.Run_Frame(0.0);

    // From F1 the search passes F2, which fails, and the destroyed Gone at z 3, and stops at S at
    // z 4.
    EXPECT_EQ(level->Find_Next_Safe_Crush_Object(f1), s);
    EXPECT_EQ(level->Find_Next_Safe_Crush_Object(outside), s) << "not in the list: search from the start";
    EXPECT_EQ(level->Find_Next_Safe_Crush_Object(nullptr), s);
    EXPECT_EQ(level->Find_Next_Safe_Crush_Object(last), nullptr) << "nothing safe beyond it";
    level->Convert_All_Object_To_Gold(); // walks past the destroyed entry
    level->Restore_All_Object_To_Original();
}

TEST_F(Level_Control_Test, Finish_Blocks_Are_The_Active_Ones_In_Tree_Order)
{
    Game_Object* finish = engine.Create_Object("Finish", &level->Object());
    auto* x2 = engine.Create_Object("x2", finish)->Add_Component<Finish_Block>();
    Game_Object* off = engine.Create_Object("x3", finish);
    off->Add_Component<Finish_Block>();
    off->Set_Active(false);
    auto* x5 = engine.Create_Object("x5", finish)->Add_Component<Finish_Block>();
    // Read without Init, so the blocks come from the tree itself and not from a list gathered
    // earlier.
    EXPECT_EQ(level->Get_Finish_Blocks(), (std::vector<Finish_Block*>{x2, x5}));
}

TEST_F(Level_Control_Test, Completing_Asks_For_An_Interstitial_Failing_Does_Not)
{
    Init();
    auto& ads = Services::Stand_In_Ads();
    // Drops whatever was requested so far, so the checks below see only what failing and
    // completing ask for.
    ads.Take_Requests();
    player->Level_Failed();
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(ads.Take_Requests().empty());
    player->Level_Completed();
    EXPECT_EQ(completed, 1);
    const auto requests = ads.Take_Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Placement, "default");
}

TEST_F(Level_Control_Test, A_New_Player_Gets_The_Levels_Callbacks_And_The_Crush_List_Stays)
{
    Add_Crush("A", 1);
    Init();
    // Added under the same parent after Init, so a rebuilt list would hold two entries and show up
    // in the size check.
    Crush_Object* late = Add_Crush("Late", 2);
    auto* fresh = engine.Create_Object("Player_2", &level->Object())->Add_Component<Player_Control>();
    level->Reset_Player_Control(fresh);
    EXPECT_EQ(level->Player_Control.Get(), fresh);
    EXPECT_EQ(level->Crush_Objects.size(), 1u) << "not rebuilt on a revive";
    EXPECT_NE(level->Crush_Objects[0].Get(), late);
    fresh->Level_Completed();
    EXPECT_EQ(completed, 1);
}

TEST_F(Level_Control_Test, A_Level_Sets_Its_Sky_Or_Keeps_The_One_Before)
{
    Sky::Set_Material("Sky_Night");
    Init();
    EXPECT_EQ(Sky::Material_Name(), "Sky_Night");
    level->Sky_Material = "Sky_Day";
    Init();
    EXPECT_EQ(Sky::Material_Name(), "Sky_Day");
    // The sky name is static and outlives the engine, so it must not leak into the next test.
    Sky::Reset();
}
