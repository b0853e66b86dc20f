/*
 * Plays the main scene through loading, failing, reviving, giving up, completing and bonus levels.
 * A test may preset a save, then starts the game and drives it through the handlers behind the
 * screens' buttons, waiting for named events with Run_Until. The fixture counts the failures,
 * revives and level loads it has caused, and its helpers ask for the next occurrence of an event,
 * so one that has already happened cannot end a wait early. Level state is read through the GDG
 * registry, whose entries change when a level reloads or a player is revived.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GDG.h"
#include "core/Game_Section.h"
#include "core/Section_Control.h"
#include "core/UI_Control.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Player_Control.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "progression/Bonus_Level_List.h"
#include "progression/Bonus_Levels_Control.h"
#include "progression/Game_Control.h"
#include "services/Level_Completed_Screen.h"
#include "services/Level_Failed_Screen.h"
#include "support/Main_Scene_Fixture.h"

namespace
{
// Skips empty entries, since an object removed by a revive leaves its slot in the list. Returns
// the first match, or null when no standing object has the name.
Crush_Object* Find_Crush(const char* name)
{
    for (auto& crush : GDG::Level_Control->Crush_Objects)
        if (crush && crush->Object().Name() == name)
            return crush.Get();
    return nullptr;
}
} // namespace

class Section_Flow_Test : public Main_Scene_Fixture
{
protected:
    // Call it before the game starts, as the values are preset in the store for start-up to read.
    void Store_Save(int coins, int tickets, int level_index)
    {
        Preset("Coins", coins);
        Preset("Tickets", tickets);
        Preset("Current_Level_Index", level_index);
        Preset("Save_Data_Version", 3);
    }

    void Start_And_Wait_For_Level()
    {
        Start_Game();
        // A failed ASSERT leaves just this helper; the calling test carries on, so its later
        // checks may fail as a consequence.
        ASSERT_TRUE(Run_Until("level_ready"));
    }

    // The farthest crushable still standing.
    static Crush_Object* Last_Crush_Object()
    {
        auto& list = GDG::Level_Control->Crush_Objects;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (*it)
                return it->Get();
        return nullptr;
    }

    // Without a name the failure happens on the last standing crushable in the list.
    void Fail_On(const char* crush_name = nullptr)
    {
        Crush_Object* crush = crush_name ? Find_Crush(crush_name) : Last_Crush_Object();
        ASSERT_NE(crush, nullptr) << crush_name;
        GDG::Player_Control->Handle_Fail(crush);
        // No frame runs between the call and this check, so the event has to be raised inside
        // Handle_Fail. The counter goes up first: a second failure in the same test expects 2.
        ASSERT_EQ(Count("level_failed"), ++Failures);
    }

    void Revive()
    {
        GDG::UI_Control->Level_Failed_Screen->Revive_Clicked();
        ASSERT_TRUE(Run_Until("section:Revive_Game_Section", 1.0, ++Revives));
    }

    void Give_Up()
    {
        GDG::UI_Control->Level_Failed_Screen->Next_Clicked();
        ASSERT_TRUE(Run_Until("level_ready", 2.0, ++Loads));
    }

    void Complete_And_Continue()
    {
        GDG::Level_Control->Level_Completed();
        ASSERT_TRUE(Count("section:Level_Complete_Section") > 0);
        GDG::UI_Control->Level_Completed_Screen->Next_Clicked();
        ASSERT_TRUE(Run_Until("level_ready", 2.0, ++Loads));
    }

    void Check_Revive(bool below_ground);

    int Failures = 0;
    int Revives = 0;
    // Starts at 1 because Start_And_Wait_For_Level waits for the first load without counting it.
    // The first Give_Up therefore waits for the second level_ready.
    int Loads = 1;
};

TEST_F(Section_Flow_Test, First_Level_Begins_Loading_About_2_35_Seconds_After_The_Loader)
{
    double loader_start = -1.0;
    // Subscribed before Start_Game so that the loader's event cannot be missed.
    Subscription loader = Game_Events::Subscribe(
        [&](std::string_view e)
        {
            if (e == "section:Loader_Section")
                loader_start = Get_Engine().Game_Time();
        });
    Start_Game();
    double load_start = -1.0;
    // Stops at the first frame with a second scene beside the main one. After 300 frames without
    // one, load_start stays at -1 and the assertion below reports it.
    for (int i = 0; i < 300 && load_start < 0.0; ++i)
    {
        Run_Frames(1);
        if (Get_Engine().All_Scenes().size() > 1)
            load_start = Get_Engine().Game_Time();
    }
    loader.Cancel();
    ASSERT_GE(loader_start, 0.0);
    ASSERT_GE(load_start, 0.0) << "no level load began";
    // 2 s loader wait, 0.1 s before the loading screen fades, 0.25 s level start wait.
    EXPECT_NEAR(load_start - loader_start, 2.35, 3 * Frame);
    EXPECT_EQ(GDG::Game_Control->Current_Scene_Name, "Level_01") << "the tutorial levels are cut by default";
    EXPECT_TRUE(Run_Until("level_ready", 1.0));
    EXPECT_TRUE(GDG::Game_Control->Playing);
}

TEST_F(Section_Flow_Test, Giving_Up_Takes_Back_Exactly_The_Attempts_Earnings_And_Reloads_The_Level)
{
    Store_Save(100, 2, 3);
    Start_And_Wait_For_Level();
    Game_Control& game = *GDG::Game_Control;
    const std::string level = game.Current_Scene_Name;

    game.Earn_Coins(30, true);
    game.Earn_Tickets(1, true);
    game.Earn_Coins(7, false); // a mission reward is not the level's
    Fail_On();
    Revive();
    ASSERT_TRUE(game.Playing);
    EXPECT_EQ(game.Current_Level_Coins, 30) << "a revive keeps the attempt's count";
    game.Earn_Coins(20, true);
    Fail_On();
    Give_Up();

    // 100 saved + 30 + 7 + 20 makes 157; giving up takes back the 50 earned in the attempt across
    // the revive and leaves the mission's 7.
    EXPECT_EQ(game.Coins, 107);
    EXPECT_EQ(game.Tickets, 2);
    EXPECT_EQ(game.Current_Level_Coins, 0);
    EXPECT_EQ(game.Current_Level_Tickets, 0);
    EXPECT_EQ(game.Current_Scene_Name, level);
    EXPECT_EQ(game.Current_Level_Index, 3);
    // The store still holds the preset 100 although the running game now has 107.
    EXPECT_EQ(Store().Get_Int("Coins"), 100) << "giving up is not a save moment";
}

TEST_F(Section_Flow_Test, A_Retry_Links_The_Fresh_Copy_While_The_Old_One_Unloads)
{
    Start_And_Wait_For_Level();
    // A Ref turns false once its scene is gone, which is how the unload is detected below.
    Ref<Scene> old_scene(GDG::Level_Control->Object().Get_Scene());
    const std::string name = old_scene->Name();
    Fail_On();
    Give_Up();

    Scene* new_scene = GDG::Level_Control->Object().Get_Scene();
    EXPECT_NE(new_scene, old_scene.Raw());
    EXPECT_EQ(new_scene->Name(), name);
    EXPECT_EQ(GDG::Game_Control->Level_Control.Get(), GDG::Level_Control.Get());
    // The old copy may still be unloading when the new one reports ready, so it gets a few frames
    // before the check.
    Run_Frames(3);
    EXPECT_FALSE(old_scene) << "the old copy is unloaded by its own handle";
    EXPECT_TRUE(new_scene->Is_Loaded());
    // The main scene and the one fresh level copy.
    EXPECT_EQ(Get_Engine().Loaded_Scenes().size(), 2u);
}

TEST_F(Section_Flow_Test, Completing_A_Level_Moves_On_And_Loads_The_Next)
{
    Start_And_Wait_For_Level();
    Game_Control& game = *GDG::Game_Control;
    ASSERT_EQ(game.Current_Level_Index, 0);
    Complete_And_Continue();
    EXPECT_EQ(game.Current_Level_Index, 1);
    EXPECT_EQ(game.Current_Scene_Name, (*game.Levels)[1]);
    EXPECT_EQ(Count("saved"), 1);
    EXPECT_EQ(Store().Get_Int("Current_Level_Index"), 1);
    EXPECT_TRUE(game.Playing);
}

// A revive places a new player at the failed object's depth, or at the next safe one when the
// failed object lies below ground, and removes the failed object either way. (A sliding failing
// object rides on with the foot, so the revive finds it further on; one that does not slide is used.)
void Section_Flow_Test::Check_Revive(bool below_ground)
{
    Start_And_Wait_For_Level();
    Crush_Object* failed_on = nullptr;
    // Takes the first failing, non-sliding object on the wanted side of the ground; a height under
    // -0.05 counts as below.
    for (auto& crush : GDG::Level_Control->Crush_Objects)
        if (crush && crush->Fail && !crush->Slide &&
            (crush->Get_Transform().Position().y < -0.05f) == below_ground)
        {
            failed_on = crush.Get();
            break;
        }
    ASSERT_NE(failed_on, nullptr) << "the first level needs a failing object "
                                  << (below_ground ? "below" : "on") << " the ground";
    Crush_Object* spot =
        below_ground ? GDG::Level_Control->Find_Next_Safe_Crush_Object(failed_on) : failed_on;
    ASSERT_NE(spot, nullptr);
    // Read before the failure, because on the ground the spot is the failed object itself, which
    // the revive removes.
    const float expected_z = spot->Get_Transform().Position().z;
    Player_Control* old_player = GDG::Player_Control.Get();
    Ref<Game_Object> failed(&failed_on->Object());
    const size_t crush_count = GDG::Level_Control->Crush_Objects.size();
    Fail_On(failed_on->Object().Name().c_str());
    Revive();
    Run_Frames(1);

    Player_Control* player = GDG::Player_Control.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player, old_player);
    EXPECT_EQ(GDG::Level_Control->Player_Control.Get(), player);
    EXPECT_FLOAT_EQ(player->Get_Transform().Position().z, expected_z);
    EXPECT_EQ(player->Object().Parent(), &GDG::Level_Control->Object());
    EXPECT_FALSE(failed) << "the failed object is removed";
    // The size stays the same because the removed object's entry is emptied, not erased.
    EXPECT_EQ(GDG::Level_Control->Crush_Objects.size(), crush_count) << "the crush list is kept";
    EXPECT_TRUE(GDG::Game_Control->Playing);
    EXPECT_EQ(Count("level_ready"), 1) << "a revive does not reload";
}

TEST_F(Section_Flow_Test, A_Revive_Below_Ground_Stands_At_The_Next_Safe_Object)
{
    Check_Revive(true);
}

TEST_F(Section_Flow_Test, A_Revive_On_Ground_Stands_At_The_Failed_Object)
{
    Check_Revive(false);
}

TEST_F(Section_Flow_Test, A_Bonus_List_Is_Played_Through_Then_The_Regular_Levels_Resume)
{
    Store_Save(0, 0, 2);
    Start_And_Wait_For_Level();
    Game_Control& game = *GDG::Game_Control;
    // Section_Control holds the section under a more general type; the cast gives null if it is
    // some other section.
    auto* section = dynamic_cast<Game_Section*>(GDG::Section_Control->Game_Section.Get());
    ASSERT_NE(section, nullptr);

    section->Start_Bonus_Level_List("Paris");
    EXPECT_EQ(game.Current_Bonus_Level_List_Index, 0);
    EXPECT_EQ(game.Current_Bonus_Level_Index, 0);
    EXPECT_EQ(game.Current_Level_Index, 3) << "the regular level left counts as passed";
    EXPECT_TRUE(game.Bonus_Levels_Control->Bonus_Level_Lists[0]->Unlocked());
    EXPECT_EQ(Store().Get_Int("Current_Bonus_Level_List_Index", -1), 0);
    ASSERT_TRUE(Run_Until("level_ready", 2.0, ++Loads));
    EXPECT_EQ(game.Current_Scene_Name, "Level_Paris_01");

    Fail_On();
    Give_Up();
    EXPECT_EQ(game.Current_Scene_Name, "Level_Paris_01") << "a failed bonus level is played again";

    // Each completion moves one level along the list: bonus index 0, 1, 2. The third completion
    // ends the list, both bonus indices return to -1, and regular level 3 is loaded.
    Complete_And_Continue();
    EXPECT_EQ(game.Current_Scene_Name, "Level_Paris_02");
    Complete_And_Continue();
    EXPECT_EQ(game.Current_Scene_Name, "Level_Paris_03");
    EXPECT_EQ(game.Current_Bonus_Level_Index, 2);
    Complete_And_Continue();
    EXPECT_EQ(game.Current_Bonus_Level_List_Index, -1);
    EXPECT_EQ(game.Current_Bonus_Level_Index, -1);
    EXPECT_EQ(game.Current_Level_Index, 3);
    EXPECT_EQ(game.Current_Scene_Name, (*game.Levels)[3]);
}

TEST_F(Section_Flow_Test, A_Late_Revive_Video_After_Giving_Up_Changes_Nothing)
{
    Start_And_Wait_For_Level();
    Fail_On();
    GDG::UI_Control->Level_Failed_Screen->Revive_Clicked(); // the video answers a few frames later
    // Given up with no frame in between, so the video's answer arrives after the failed attempt is
    // over. The ten frames that follow give it time to arrive before the events are counted.
    Give_Up();
    Run_Frames(10);
    EXPECT_EQ(Count("section:Revive_Game_Section"), 0);
    EXPECT_TRUE(GDG::Game_Control->Playing);
    EXPECT_EQ(Count("level_ready"), 2);
}
