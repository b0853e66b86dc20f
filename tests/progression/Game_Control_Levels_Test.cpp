/*
 * Checks how the game chooses its next level: wrapping an index, cutting or keeping the tutorials,
 * reshuffling at the end of a list, skipping a level that cannot be loaded, and showing what is
 * tied to a level load. Most tests store an index or deliver remote values, start the game with
 * small lists and wait for level_ready. The lists have to be swapped before the first frame,
 * because that frame already cuts the tutorials. Since a shuffled order is not known beforehand,
 * such lists are compared as sorted copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Player_Control.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log_Capture.h"
#include "progression/Game_Control.h"
#include "progression/Level_List.h"
#include "services/Level_Completed_Screen.h"
#include "services/Level_Failed_Screen.h"
#include "shop/Achievement_Control.h"
#include "support/Main_Scene_Fixture.h"

namespace
{
// Works on a copy, so the game's own list keeps its order.
std::vector<std::string> Sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// Both ends are included and single digits are padded: from 9 to 10 with the prefix Level_ gives
// Level_09 and Level_10.
std::vector<std::string> Names(const char* prefix, int first, int last)
{
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(prefix + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return names;
}
} // namespace

class Game_Control_Levels_Test : public Main_Scene_Fixture
{
protected:
    // Small lists of the first shipped levels in place of the main scene's, so these cases pin
    // the list rules rather than the shipped order: the first with the gold rush level at index 11
    // and the ASMR level, the second with twelve regular levels.
    void Start_With_Small_Lists()
    {
        Start_Game();
        // The lists belong to the scene, so the start comes first. No frame may run in between, or
        // the game would begin on the shipped lists.
        Use_Small_Lists();
    }
    // Kept apart from the start so that it can also follow Restart_Game.
    void Use_Small_Lists()
    {
        // b copies the seven tutorials before a grows. Both lists end at 19 names: 7 + 10 + 2
        // specials in a, 7 + 12 in b.
        std::vector<std::string> a = Names("Level_Tutorial_", 1, 7), b = a;
        for (const auto& n : Names("Level_", 1, 10))
        {
            a.push_back(n);
            // Seven tutorials and four levels come before it, hence index 11, or 4 once the
            // tutorials are cut. The ASMR level lands at 15, or 8 after the cut.
            if (n == "Level_04")
                a.push_back("Level_Gold_Rush");
            if (n == "Level_07")
                a.push_back("Level_ASMR");
        }
        for (const auto& n : Names("Level_", 1, 12))
            b.push_back(n);
        // Only the contents are replaced. The game's Levels pointer refers to one of these vectors
        // and stays valid.
        Game().Level_Lists[0]->Levels = a;
        Game().Level_Lists[1]->Levels = b;
    }

    void Store_Level_Index(int index)
    {
        Preset("Current_Level_Index", index);
        Preset("Save_Data_Version", 3);
    }

    Game_Control& Game() { return *GDG::Game_Control; }
    // The active list. Remote values can move the pointer to another list, so call this again
    // rather than keep the reference.
    std::vector<std::string>& Levels() { return *GDG::Game_Control->Levels; }

    // Waits for one level_ready more than seen so far, so it can be called repeatedly. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    void Fail_And_Retry()
    {
        GDG::Player_Control->Level_Failed();
        GDG::UI_Control->Level_Failed_Screen->Next_Clicked();
        ASSERT_TRUE(Run_Until("level_ready", 2.0, Count("level_ready") + 1));
    }

    Log_Capture log;
};

TEST_F(Game_Control_Levels_Test, Real_Level_Index_Wraps_Onto_The_List)
{
    Start_With_Small_Lists();
    Run_Frames(1);
    struct Case
    {
        int list_length;
        int level;
        int expected;
    };
    // 25 on 20 places gives 25 - 20 = 5. Negative levels count back from the end: -1 gives 19 and
    // -41 gives -41 + 60 = 19, where a plain remainder would give -1 for both. An empty list has
    // no length to wrap by and returns the level unchanged.
    for (const Case& c : {Case{20, 25, 5}, Case{20, 19, 19}, Case{20, 20, 0}, Case{20, 0, 0}, Case{0, 25, 25},
                          Case{20, -1, 19}, Case{20, -41, 19}})
    {
        // Only the length matters here, so every place gets the same name.
        Levels().assign(size_t(c.list_length), "Level_01");
        EXPECT_EQ(Game().Get_Real_Level_Index(c.level), c.expected)
            << c.level << " on a list of " << c.list_length;
    }
}

TEST_F(Game_Control_Levels_Test, Tutorial_Levels_Are_Cut_Unless_The_New_First_Time_Flow_Is_On)
{
    Start_With_Small_Lists();
    Run_Frames(1);
    EXPECT_EQ(Levels().front(), "Level_01");
    EXPECT_EQ(Game().Level_Lists[1]->Levels, Names("Level_", 1, 12)) << "every list is cut";
    EXPECT_TRUE(Game().Is_FTUE_Levels_Deleted);

    // Arriving late, the value puts the same tutorial levels back at the head of every list.
    Deliver_Remote({{"t11_new_ftue", "1"}});
    Run_Frames(1);
    EXPECT_FALSE(Game().Is_FTUE_Levels_Deleted);
    for (auto& list : Game().Level_Lists)
    {
        ASSERT_GE(list->Levels.size(), 7u);
        EXPECT_EQ(std::vector<std::string>(list->Levels.begin(), list->Levels.begin() + 7),
                  Names("Level_Tutorial_", 1, 7));
        EXPECT_NE(list->Levels[7], "Level_Tutorial_01") << "put back once";
    }
}

TEST_F(Game_Control_Levels_Test, Remote_Values_Before_The_First_Frame_Keep_The_Tutorials_Once)
{
    // Delivered before the start, so the value is there when the first frame decides about the
    // tutorials.
    Deliver_Remote({{"t11_new_ftue", "1"}});
    Start_With_Small_Lists();
    ASSERT_TRUE(Run_Until("level_ready"));
    EXPECT_EQ(Game().Current_Scene_Name, "Level_Tutorial_01");
    EXPECT_EQ(Levels().size(), 19u);

    // The first pass is over: the tutorials leave the active list for good.
    Game().Shuffle_Level_List();
    // 19 names less 7 tutorials and the gold rush level leave the ten regular levels and the ASMR
    // level.
    EXPECT_EQ(Levels().size(), 11u) << "7 tutorials and the gold rush level beyond index 1 are gone";
    EXPECT_EQ(std::count(Levels().begin(), Levels().end(), "Level_Tutorial_01"), 0);
}

TEST_F(Game_Control_Levels_Test, A_Stored_Index_Past_The_End_Reshuffles_To_0)
{
    Store_Level_Index(40);
    Start_With_Small_Lists();
    ASSERT_TRUE(Run_Until("level_ready"));
    EXPECT_EQ(Game().Current_Level_Index, 0);
    std::vector<std::string> expected = Names("Level_", 1, 10);
    expected.push_back("Level_ASMR");
    EXPECT_EQ(Sorted(Levels()), Sorted(expected)) << "only the special levels beyond index 1 are removed";
    // The level loaded is the first of the new order, so the shuffle has to happen before the
    // level is chosen.
    EXPECT_EQ(Game().Current_Scene_Name, Levels()[0]);
}

TEST_F(Game_Control_Levels_Test, A_Stored_Index_On_The_Last_Place_Is_Kept_And_One_Past_It_Reshuffles)
{
    // On the small first list, once the tutorials are cut, the level list holds 12 levels
    // (ten regular ones, the gold rush and the ASMR levels).
    struct Case
    {
        int stored;
        int index;
        bool reshuffled;
    };
    // Twelve levels make 0 to 11 the valid places: 11 is kept, while 12 is the first index past
    // the end.
    for (const Case& c : {Case{11, 11, false}, Case{12, 0, true}, Case{13, 0, true}})
    {
        SCOPED_TRACE("stored index " + std::to_string(c.stored));
        app.reset(); // a fresh install for each case
        // The game is ended before its folder goes, and the index is stored afterwards, or the
        // removal would take it away again.
        std::filesystem::remove_all(Save_Dir);
        // Otherwise the level_ready of the case before would satisfy the wait below.
        Events.clear();
        Store_Level_Index(c.stored);
        Start_With_Small_Lists();
        ASSERT_TRUE(Run_Until("level_ready"));
        EXPECT_EQ(Game().Current_Level_Index, c.index);
        // A reshuffle takes the gold rush level out; the list as loaded still has it.
        EXPECT_EQ(std::count(Levels().begin(), Levels().end(), "Level_Gold_Rush"), c.reshuffled ? 0 : 1);
        EXPECT_EQ(Game().Current_Scene_Name, Levels()[size_t(c.index)]);
    }
}

TEST_F(Game_Control_Levels_Test, A_Broken_Level_Met_Again_After_A_Good_One_Is_Skipped_Again)
{
    Store_Level_Index(0);
    Start_With_Small_Lists();
    ASSERT_TRUE(Run_Until("level_ready"));
    GDG::Achievement_Control->Achievements.clear(); // the level order alone, no unlock screen between
    // The name without a file stands at index 1, so completing index 0 has to pass over it and
    // land on index 2.
    Levels() = {"Level_01", "Level_No_Such_File", "Level_02", "Level_03"};
    // The second pass meets the same name after a good load. A skip that works only once, or a
    // stop flag left set, would show there.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE("pass " + std::to_string(pass));
        // Only the index goes back. Level_02 is still the loaded level in the second pass, but the
        // next one is counted from 0.
        Game().Current_Level_Index = 0;
        const int ready = Count("level_ready");
        GDG::Level_Control->Level_Completed();
        GDG::UI_Control->Level_Completed_Screen->Next_Clicked();
        ASSERT_TRUE(Run_Until("level_ready", 3.0, ready + 1));
        EXPECT_FALSE(Game().Level_Loading_Stopped);
        EXPECT_EQ(Game().Current_Level_Index, 2);
        EXPECT_EQ(Game().Current_Scene_Name, "Level_02");
    }
}

TEST_F(Game_Control_Levels_Test, With_Bonus_Levels_On_The_Specials_Stand_At_Every_Fifth_Place)
{
    Deliver_Remote({{"bonus_levels", "1"}});
    Store_Level_Index(40);
    Start_With_Small_Lists();
    ASSERT_TRUE(Run_Until("level_ready"));
    ASSERT_EQ(Game().Levels, &Game().Level_Lists[1]->Levels) << "the second list is played";

    // Specials left in by a shuffle would show in the next pass, with 16 names in place of 14.
    for (int pass = 0; pass < 3; ++pass)
    {
        SCOPED_TRACE("shuffle " + std::to_string(pass));
        // Twelve regular levels and two specials. The next fifth place would be 15, past the end
        // of the list.
        ASSERT_EQ(Levels().size(), 14u);
        EXPECT_EQ(Levels()[5], "Level_Gold_Rush");
        EXPECT_EQ(Levels()[10], "Level_Slippery_Ground");
        std::vector<std::string> regular;
        // All places but 5 and 10 must hold the twelve regular levels, each once and in whatever
        // order.
        for (size_t i = 0; i < Levels().size(); ++i)
            if (i != 5 && i != 10)
                regular.push_back(Levels()[i]);
        EXPECT_EQ(Sorted(regular), Names("Level_", 1, 12));
        Game().Shuffle_Level_List(); // the specials are taken out again before each shuffle
    }
}

TEST_F(Game_Control_Levels_Test, The_Last_Level_Of_The_List_Leads_To_Index_0_Of_A_New_Order)
{
    // The last of the 12 places left after the cut, which holds Level_10.
    Store_Level_Index(11);
    Start_With_Small_Lists();
    ASSERT_TRUE(Run_Until("level_ready"));
    ASSERT_EQ(Game().Current_Scene_Name, "Level_10");
    GDG::Achievement_Control->Achievements.clear(); // the level order alone, no unlock screen between
    GDG::Level_Control->Level_Completed();
    GDG::UI_Control->Level_Completed_Screen->Next_Clicked();
    ASSERT_TRUE(Run_Until("level_ready", 2.0, 2));
    EXPECT_EQ(Game().Current_Level_Index, 0);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Store().Get_Int("Current_Level_Index", -1), 0);
    EXPECT_EQ(Game().Current_Scene_Name, Levels()[0]);
}

TEST_F(Game_Control_Levels_Test, A_One_Time_Popup_Shows_On_The_First_Regular_Load_Only)
{
    Store_Level_Index(4); // Level_Gold_Rush in the first list once the tutorials are cut
    Start_With_Small_Lists();
    ASSERT_TRUE(Run_Until("level_ready"));
    ASSERT_EQ(Game().Current_Scene_Name, "Level_Gold_Rush");
    EXPECT_TRUE(Game().popUpGoldRush->Active_Self());
    // This stored mark outlives the run and is what keeps the popup away after the restart below.
    EXPECT_EQ(Store().Get_Int("Gold_Rush_PopUp_Done"), 1);
    const auto texts = log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Pop up scene gold rush activated"), 1);

    Restart_Game();
    // The restarted scene has its own lists again, and the stored index 4 means the gold rush
    // level only on the small ones.
    Use_Small_Lists();
    ASSERT_TRUE(Run_Until("level_ready"));
    ASSERT_EQ(Game().Current_Scene_Name, "Level_Gold_Rush");
    EXPECT_FALSE(Game().popUpGoldRush->Active_Self());
}

TEST_F(Game_Control_Levels_Test, The_Slot_Machine_Shows_On_The_Third_Level_Load_At_The_Earliest)
{
    Deliver_Remote({{"slot_machine", "1"}});
    Start_With_Small_Lists();
    ASSERT_TRUE(Run_Until("level_ready"));
    std::vector<bool> shown;
    for (int load = 1; load <= 6; ++load)
    {
        // The first load is the one already waited for, so five retries make six loads.
        if (load > 1)
            Fail_And_Retry();
        Game_Object* machine = GDG::Level_Control->Object().Find_Child("Slot_Machine/Machine");
        ASSERT_NE(machine, nullptr);
        shown.push_back(machine->Active_Self());
    }
    // Two loads are held back before each showing, so the machine appears on loads 3 and 6. The
    // log agrees with 4 refusals and 2 showings.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
    const auto texts = log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Found a slot machine but we can't show it yet!"), 4);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Found a slot machine and we can show it"), 2);
}

TEST_F(Game_Control_Levels_Test, Without_The_Cohort_No_Slot_Machine_Is_Looked_For)
{
    Start_With_Small_Lists();
    ASSERT_TRUE(Run_Until("level_ready"));
    const auto texts = log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Slot machine cohort is disabled"), 1);
    EXPECT_FALSE(GDG::Level_Control->Object().Find_Child("Slot_Machine/Machine")->Active_Self());
    // Loads without the cohort do not count towards the third one either.
    EXPECT_EQ(Game().SlotMachineLDStepsCounter, 0);
}

TEST_F(Game_Control_Levels_Test, An_Unknown_Bonus_List_Leaves_The_Regular_Index_And_Saves)
{
    Store_Level_Index(2);
    Start_With_Small_Lists();
    ASSERT_TRUE(Run_Until("level_ready"));
    Game().Get_Ready_For_Bonus_Level_List("Atlantis");
    EXPECT_EQ(Game().Current_Bonus_Level_List_Index, -1);
    EXPECT_EQ(Game().Current_Bonus_Level_Index, -1);
    // A known trip would have moved the regular index to 3.
    EXPECT_EQ(Game().Current_Level_Index, 2);
    // Count covers the whole run, so this is the only save up to here.
    EXPECT_EQ(Count("saved"), 1);
}

TEST_F(Game_Control_Levels_Test, Remote_Values_Are_Taken_Once_Per_Run)
{
    Start_With_Small_Lists();
    ASSERT_TRUE(Run_Until("level_ready"));
    ASSERT_EQ(Game().Levels, &Game().Level_Lists[0]->Levels);
    Deliver_Remote({{"bonus_levels", "1"}});
    Run_Frames(1);
    // Values that arrive after the level has loaded still switch the active list.
    EXPECT_EQ(Game().Levels, &Game().Level_Lists[1]->Levels);
    Deliver_Remote({{"bonus_levels", "0"}, {"t11_new_ftue", "1"}});
    Run_Frames(1);
    // Both keys would show if the second delivery were taken: bonus_levels at 0 would bring back
    // the first list, and t11_new_ftue at 1 would return the tutorials.
    EXPECT_EQ(Game().Levels, &Game().Level_Lists[1]->Levels) << "a second arrival changes nothing";
    EXPECT_TRUE(Game().Is_FTUE_Levels_Deleted);
}
