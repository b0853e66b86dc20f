#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "app/Game_App.h"
#include "core/GDG.h"
#include "platform/scene/Engine.h"
#include "platform/store/Key_Value_Store.h"
#include "platform/util/Log.h"
#include "progression/Game_Control.h"

namespace fs = std::filesystem;

// The app as a phone drives it: sent to the background (where it may be ended without a word),
// brought back, quit.
namespace
{
class Game_App_Lifecycle_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::Set_Quiet(true);
        Save_Dir =
            fs::temp_directory_path() / ("stomp_lifecycle_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Save_Dir);
        Options.content_dir = STOMP_CONTENT_DIR;
        Options.save_dir = Save_Dir.string();
        Options.seed = 1;
    }
    void TearDown() override
    {
        fs::remove_all(Save_Dir);
        Log::Set_Quiet(false);
    }

    static void Run(Game_App& game, double seconds)
    {
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i)
            game.Run_Frame(1.0 / 60.0);
    }

    fs::path Save_Dir;
    Game_Options Options;
};
} // namespace

TEST_F(Game_App_Lifecycle_Test, The_Background_Saves_And_Holds_The_Game_Still)
{
    Game_App game(Options);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;

    // Before the save has been read, leaving must not write defaults over it.
    game.Enter_Background();
    EXPECT_FALSE(game.Get_Engine().Store().Has_Key("Save_Data_Version"));
    game.Enter_Foreground();

    Run(game, 3.0); // the loader has read the save by now
    ASSERT_TRUE(GDG::Game_Control);
    GDG::Game_Control->Coins = 321;
    EXPECT_FALSE(game.Get_Engine().Store().Has_Key("Coins"));

    game.Enter_Background();
    EXPECT_TRUE(game.Is_In_Background());
    EXPECT_EQ(game.Get_Engine().Store().Get_Int("Coins", -1), 321);
    const double held = game.Get_Engine().Game_Time();
    const double held_real = game.Get_Engine().Unscaled_Time();
    Run(game, 2.0);
    EXPECT_EQ(game.Get_Engine().Game_Time(), held);
    EXPECT_EQ(game.Get_Engine().Unscaled_Time(), held_real);

    game.Enter_Foreground();
    Run(game, 0.5);
    EXPECT_NEAR(game.Get_Engine().Game_Time(), held + 0.5, 0.02);

    // Ended in the background by the system: what was saved on leaving is there at the next start.
    GDG::Game_Control->Coins = 400;
    game.Enter_Background();
    game.Kill();
    Key_Value_Store reader;
    ASSERT_TRUE(reader.Open((Save_Dir / "save.db").string()));
    EXPECT_EQ(reader.Get_Int("Coins"), 400);
}

TEST_F(Game_App_Lifecycle_Test, Quitting_Writes_The_Main_Save)
{
    {
        Game_App game(Options);
        std::string error;
        ASSERT_TRUE(game.Start(error)) << error;
        Run(game, 3.0);
        ASSERT_TRUE(GDG::Game_Control);
        GDG::Game_Control->Coins = 55;
        game.Close();
    }
    Key_Value_Store reader;
    ASSERT_TRUE(reader.Open((Save_Dir / "save.db").string()));
    EXPECT_EQ(reader.Get_Int("Coins"), 55);
    EXPECT_EQ(reader.Get_Int("Save_Data_Version"), 3);
}
