/*
 * Runs the whole game against a key-value store and checks what it reads from a save at start and
 * what it writes back. A test first puts values in the store with Preset, then starts the game and
 * runs it until "level_ready", and only then compares the Game_Control fields or the store, since
 * the values are expected to be loaded by that point. Bad values are expected to fall back to
 * defaults and to leave a warning, which the fixture's log capture collects. The last test does
 * not start the game: it forks child processes that save to a file of their own and are killed
 * while doing so.
 */
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <tuple>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Level_Control.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log.h"
#include "platform/util/Log_Capture.h"
#include "progression/Bonus_Level_List.h"
#include "progression/Bonus_Levels_Control.h"
#include "progression/Game_Control.h"
#include "services/Level_Completed_Screen.h"
#include "services/Settings_Popup.h"
#include "shop/Shop_Control.h"
#include "shop/Shop_Item.h"
#include "support/Main_Scene_Fixture.h"

namespace
{
// Keys that must all be absent before the first save and all present after it. A key added to the
// save belongs here too, or the first test won't notice when it isn't written.
const char* const Main_Save_Keys[] = {"Coins",
                                      "Tickets",
                                      "Current_Level_Index",
                                      "Shop_Data",
                                      "Shop_Screen_v02_Data",
                                      "Current_Bonus_Level_List_Index",
                                      "Current_Bonus_Level_Index",
                                      "Bonus_Levels_Control_Data",
                                      "Daily_Mission_Data",
                                      "Big_Reward_Data",
                                      "Save_Data_Version"};
} // namespace

// The log capture is a member, so it exists before SetUp and the test body run; warnings logged
// while Start_Game loads the save are therefore in it.
class Save_Data_Test : public Main_Scene_Fixture
{
protected:
    // Plays one level to its end and leaves 25 coins more in the wallet. It expects exactly one
    // "saved" so far, so it suits only a game that has not saved before. A failing ASSERT leaves
    // this helper alone; the calling test carries on with its own checks.
    void Complete_First_Level()
    {
        ASSERT_TRUE(Run_Until("level_ready"));
        GDG::Game_Control->Earn_Coins(25, true);
        GDG::Level_Control->Level_Completed();
        // The count below is read after this click, so a save made by the completion or by the
        // click is included.
        GDG::UI_Control->Level_Completed_Screen->Next_Clicked();
        ASSERT_EQ(Count("saved"), 1);
    }

    Log_Capture log;
};

TEST_F(Save_Data_Test, A_Fresh_Install_Starts_From_Defaults_And_The_First_Level_Writes_All_Keys)
{
    Start_Game();
    ASSERT_TRUE(Run_Until("level_ready"));
    Game_Control& game = *GDG::Game_Control;
    EXPECT_EQ(game.Coins, 0);
    EXPECT_EQ(game.Tickets, 0);
    EXPECT_EQ(game.Current_Level_Index, 0);
    // -1 in both bonus indices stands for no bonus level; 0 would already be a valid list and
    // level.
    EXPECT_EQ(game.Current_Bonus_Level_List_Index, -1);
    EXPECT_EQ(game.Current_Bonus_Level_Index, -1);
    // Has_Key tells a missing key from a stored 0, which Get_Int could not. Starting a game and
    // reaching the first level must write none of these keys.
    for (const char* key : Main_Save_Keys)
        EXPECT_FALSE(Store().Has_Key(key)) << key;

    Complete_First_Level();
    for (const char* key : Main_Save_Keys)
        EXPECT_TRUE(Store().Has_Key(key)) << key;
    EXPECT_EQ(Store().Get_Int("Save_Data_Version"), 3);
    EXPECT_EQ(Store().Get_Int("Coins"), 25);
    // The save holds the level to play next: index 0 was completed, so 1 is stored.
    EXPECT_EQ(Store().Get_Int("Current_Level_Index"), 1);
    EXPECT_EQ(Store().Get_Int("Current_Bonus_Level_List_Index"), -1);
    // The text is compared as a whole, so the order of the lists, their names and the lack of
    // spaces all count. Adding or reordering a bonus level list means changing this text.
    EXPECT_EQ(Store().Get_String("Bonus_Levels_Control_Data"),
              R"({"Level_List":[{"Name":"Paris","Unlocked":false},{"Name":"Tokyo","Unlocked":false},)"
              R"({"Name":"New_York","Unlocked":false},{"Name":"Rio","Unlocked":false},)"
              R"({"Name":"London","Unlocked":false},{"Name":"Cairo","Unlocked":false},)"
              R"({"Name":"Amsterdam","Unlocked":false},{"Name":"Spooky_Town","Unlocked":false}]})");
}

TEST_F(Save_Data_Test, A_Store_Of_Another_Version_Starts_From_Defaults)
{
    // The current version is 3. With 2 stored, the coins, the level and the music setting below
    // must all be ignored, although each is a valid value by itself.
    Preset("Save_Data_Version", 2);
    Preset("Coins", 500);
    Preset("Current_Level_Index", 6);
    Preset("Settings_Music_On", 0);
    Start_Game();
    ASSERT_TRUE(Run_Until("level_ready"));
    EXPECT_EQ(GDG::Game_Control->Coins, 0);
    EXPECT_EQ(GDG::Game_Control->Current_Level_Index, 0);
    EXPECT_TRUE(GDG::UI_Control->Settings_Popup->Music_On) << "settings wait for a valid save too";
    EXPECT_EQ(Store().Get_Int("Coins"), 500) << "nothing is deleted before the next save";

    Complete_First_Level();
    // The first save replaces the old 500 with the new game's 0 + 25, not with 525, and stamps the
    // current version.
    EXPECT_EQ(Store().Get_Int("Coins"), 25);
    EXPECT_EQ(Store().Get_Int("Save_Data_Version"), 3);
}

TEST_F(Save_Data_Test, A_Valid_Save_Hands_Every_Owner_Its_Record)
{
    Preset("Save_Data_Version", 3);
    Preset("Coins", 120);
    Preset("Tickets", 4);
    Preset("Current_Level_Index", 2);
    // Only one shop item is in the record. Its state must survive both the load and the save at
    // the end of the test.
    Preset("Shop_Data", R"({"Shop_Items":[{"Item_Name":"Shoes_Red_Heels","Item_State":5}]})");
    // Entries are matched by name, not by position: Tokyo comes first here but is the second list
    // in the game. Gone_City names no list of the game and must not keep Tokyo's entry from being
    // applied.
    Preset("Bonus_Levels_Control_Data",
           R"({"Level_List":[{"Name":"Tokyo","Unlocked":true},{"Name":"Gone_City","Unlocked":true}]})");
    Preset("Settings_Music_On", 0);
    Start_Game();
    ASSERT_TRUE(Run_Until("level_ready"));
    Game_Control& game = *GDG::Game_Control;
    EXPECT_EQ(game.Coins, 120);
    EXPECT_EQ(game.Tickets, 4);
    // Scene names count from 1 while the index counts from 0, so index 2 gives Level_03.
    EXPECT_EQ(game.Current_Scene_Name, "Level_03");
    EXPECT_FALSE(GDG::UI_Control->Settings_Popup->Music_On);
    const auto& lists = game.Bonus_Levels_Control->Bonus_Level_Lists;
    EXPECT_TRUE(lists[1]->Unlocked()) << "Tokyo";
    EXPECT_FALSE(lists[0]->Unlocked()) << "Paris keeps its scene state";

    // Saves without changing anything, so what is in Shop_Data afterwards comes from the state the
    // shop took over from the stored record.
    game.Save_Game_Data();
    EXPECT_NE(Store().Get_String("Shop_Data").find(R"({"Item_Name":"Shoes_Red_Heels","Item_State":5})"),
              std::string::npos)
        << "the stored state is applied and saved again: " << Store().Get_String("Shop_Data");
}

TEST_F(Save_Data_Test, The_Starting_Level_Index)
{
    // A stored_version of 0 means that no version key is written, which is how a fresh install
    // looks.
    struct Case
    {
        const char* what;
        int stored_version;
        int stored_index;
        bool force;
        int expected;
    };
    // Forcing wins over the save: index 3 is expected with 5 stored as well as with nothing valid
    // stored. Without it, 5 counts only under version 3; under version 1 the game starts at 0.
    const Case cases[] = {
        {"stored index", 3, 5, false, 5},
        {"other version", 1, 5, false, 0},
        {"forced over a save", 3, 5, true, 3},
        {"forced on a fresh install", 0, 0, true, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Empties the store ahead of the presets, so that no key of the previous case leaks into
        // this one. The version matters most, since a case with version 0 does not overwrite it.
        Before_Start([this] { Store().Delete_All(); });
        if (c.stored_version)
            Preset("Save_Data_Version", c.stored_version);
        Preset("Current_Level_Index", c.stored_index);
        Restart_Game();
        // Set after the restart but before any further frames run, which is still early enough:
        // the starting level is chosen while Run_Until runs.
        GDG::Game_Control->IsForceLoadLevel = c.force;
        ASSERT_TRUE(Run_Until("level_ready"));
        EXPECT_EQ(GDG::Game_Control->Current_Level_Index, c.expected);
    }
}

TEST_F(Save_Data_Test, A_Stored_Bonus_Level_That_No_Longer_Exists_Resumes_The_Regular_Levels)
{
    Preset("Save_Data_Version", 3);
    // The game has eight bonus lists, with indices 0 to 7, so 9 points past the end. Both indices
    // must go back to -1 together; a list without a level, or the reverse, would be half a bonus
    // level.
    Preset("Current_Bonus_Level_List_Index", 9);
    Preset("Current_Bonus_Level_Index", 1);
    // Text that can't be parsed must not stop the start either.
    Preset("Bonus_Levels_Control_Data", "{not json");
    Start_Game();
    ASSERT_TRUE(Run_Until("level_ready"));
    EXPECT_EQ(GDG::Game_Control->Current_Bonus_Level_List_Index, -1);
    EXPECT_EQ(GDG::Game_Control->Current_Bonus_Level_Index, -1);
    EXPECT_FALSE(GDG::Game_Control->Is_Bonus_Level_Playing());
    EXPECT_EQ(GDG::Game_Control->Current_Scene_Name, "Level_01");
}

// Numbers of the wrong kind or width are named in the log; an index below the list starts it.
TEST_F(Save_Data_Test, Stored_Numbers_That_Are_Not_32_Bit_Integers_Are_Logged_And_Indices_Kept_In_The_List)
{
    Preset("Save_Data_Version", 3);
    Preset("Coins", std::string("500"));
    // 2^40 is 1099511627776. Its lower 32 bits are all zero, so simply cutting it down would give
    // 0 as well; only the warning checked below shows that the value was refused.
    Preset("Tickets", int64_t(1) << 40);
    // This one does fit in 32 bits, so it passes the width check and has to be caught by the lower
    // bound of the level index, with a different warning.
    Preset("Current_Level_Index", int64_t(INT32_MIN));
    Start_Game();
    ASSERT_TRUE(Run_Until("level_ready"));
    const Game_Control& game = *GDG::Game_Control;
    EXPECT_EQ(std::make_tuple(game.Coins, game.Tickets, game.Current_Level_Index, game.Current_Scene_Name),
              std::make_tuple(0, 0, 0, std::string("Level_01")));
    std::vector<std::string> warnings;
    for (auto& l : log.Lines())
        if (l.level == "WARNING")
            warnings.push_back(l.text);
    // Looks for the text anywhere in a warning, so anything the log puts before or after it does
    // not matter.
    auto logged = [&](const std::string& text)
    {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged("stored \"Coins\" is not a 32-bit integer (found the text \"500\"); using 0"));
    EXPECT_TRUE(logged("stored \"Tickets\" is not a 32-bit integer (found 1099511627776); using 0"));
    EXPECT_TRUE(logged("Stored level index -2147483648 is below 0; starting at 0"));
}

// A wallet below zero and a record number past its member's range are damage: each is named in
// the log and read as its default, and the rest of the save still loads.
TEST_F(Save_Data_Test, Negative_Balances_And_Out_Of_Range_Record_Numbers_Load_As_Defaults)
{
    Preset("Save_Data_Version", 3);
    Preset("Coins", -50);
    Preset("Tickets", -1);
    // A sound value among the damaged ones: it must still load and lead to Level_03.
    Preset("Current_Level_Index", 2);
    // 2^32 + 4 must not wrap round to 4 (owned), nor 4.9 drop to 4.
    Preset("Shop_Data", R"({"Shop_Items":[{"Item_Name":"Shoes_Red_Heels","Item_State":4294967300},)"
                        R"({"Item_Name":"Hair_Blonde_Ponytail","Item_State":4.9}]})");
    Start_Game();
    ASSERT_TRUE(Run_Until("level_ready"));
    const Game_Control& game = *GDG::Game_Control;
    EXPECT_EQ(std::make_tuple(game.Coins, game.Tickets, game.Current_Scene_Name),
              std::make_tuple(0, 0, std::string("Level_03")));
    // Both items must exist, otherwise the state check would say nothing about the refused
    // numbers.
    for (const char* name : {"Shoes_Red_Heels", "Hair_Blonde_Ponytail"})
    {
        const Shop_Item* item = GDG::Shop_Control->Get_Shop_Item_With_Name(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_NE(item->State, Shop_Item::e_Item_State::Owned) << name;
    }
    std::vector<std::string> warnings;
    for (auto& l : log.Lines())
        if (l.level == "WARNING")
            warnings.push_back(l.text);
    // The record warnings carry the path to the member, with the position in the array, so the two
    // bad items can be told apart.
    for (const char* text :
         {"Stored \"Coins\" is -50, below 0; using 0", "Stored \"Tickets\" is -1, below 0; using 0",
          "Shop_Data: member Shop_Items[0].Item_State: 4294967300 is not an integer",
          "Shop_Data: member Shop_Items[1].Item_State: 4.9 is not an integer"})
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                                [&](const std::string& w) { return w.find(text) != std::string::npos; }))
            << text;
}

// The game is killed at random moments while it saves over and over; whatever is on disk must
// then be one whole save, never keys of two different saves.
TEST_F(Save_Data_Test, A_Crash_Mid_Save_Leaves_One_Whole_Save)
{
    // The process id in the name keeps test runs at the same time from sharing a file.
    const std::string path =
        (std::filesystem::path(::testing::TempDir()) / ("crash_save_" + std::to_string(::getpid()) + ".db"))
            .string();
    // A leftover file would make the first child continue from an old generation. Between the
    // rounds the file is kept on purpose.
    std::filesystem::remove(path);
    int saves_seen = 0;
    for (int round = 0; round < 6; ++round)
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves the endless loop below and ends only by the kill, so it can't
        // return into the test runner and run the remaining tests a second time.
        if (child == 0)
        {
            Log::Set_Quiet(true);
            Engine child_engine;
            child_engine.Store().Open(path);
            Game_Object* holder = child_engine.Create_Object("Game_Control");
            Game_Control* game = holder->Add_Component<Game_Control>();
            // Carries on from what the previous round left on disk: after a save with 7 coins the
            // next child begins at 8. The first generation is 1, which keeps 0 free to mean that
            // nothing was saved.
            for (int generation = child_engine.Store().Get_Int("Coins") + 1;; ++generation)
            {
                // One number goes into all the fields, negated in the bonus indices, so a mixture
                // shows up at once: Coins 12 beside Tickets 11 could only come from two saves.
                game->Coins = game->Tickets = game->Current_Level_Index = generation;
                game->Current_Bonus_Level_List_Index = game->Current_Bonus_Level_Index = -generation;
                game->Save_Game_Data();
            }
        }
        // The wait grows from 40 to 115 ms in steps of 15, so the kills fall at different points
        // of the saving.
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + 15 * round));
        ::kill(child, SIGKILL);
        // Waits until the child is really gone and clears up its process entry; only then does the
        // parent open the file.
        int status = 0;
        ::waitpid(child, &status, 0);

        Key_Value_Store store;
        store.Open(path);
        const int generation = store.Get_Int("Coins");
        SCOPED_TRACE("round " + std::to_string(round) + ", generation " + std::to_string(generation));
        // The child was killed before its first save was complete, so there is nothing to compare
        // in this round.
        if (generation == 0)
            continue;
        ++saves_seen;
        EXPECT_EQ(store.Get_Int("Tickets"), generation);
        EXPECT_EQ(store.Get_Int("Current_Level_Index"), generation);
        EXPECT_EQ(store.Get_Int("Current_Bonus_Level_List_Index"), -generation);
        EXPECT_EQ(store.Get_Int("Current_Bonus_Level_Index"), -generation);
        EXPECT_EQ(store.Get_Int("Save_Data_Version"), 3);
    }
    // If every round were skipped, the comparisons above would never run and the test would pass
    // without having checked anything.
    EXPECT_GT(saves_seen, 0) << "the saves never reached the file";
    std::filesystem::remove(path);
}
