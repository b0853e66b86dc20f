/*
 * Starts the whole game on the shipped content, opens the shop screen and closes it through
 * Back_Button. Close_Topmost is expected to return false while nothing is open, true when it
 * closes the shop, and false again afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/Back_Button.h"
#include "app/Game_App.h"
#include "core/GDG.h"
#include "core/UI_Control.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/util/Log.h"

namespace fs = std::filesystem;

namespace
{
TEST(Back_Button, Closes_The_Open_Shop_And_Then_Finds_Nothing_More)
{
    Log::Set_Quiet(true);
    // The process id keeps test runs that overlap from sharing a save, and removing the directory
    // first gives a fresh start.
    fs::path save = fs::temp_directory_path() / ("stomp_back_button_" + std::to_string(::getpid()));
    fs::remove_all(save);
    Game_Options options;
    options.content_dir = STOMP_CONTENT_DIR;
    options.save_dir = save.string();
    options.seed = 1;
    Game_App game(options);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    for (int i = 0; i < 10; ++i)
        game.Run_Frame(1.0 / 60);
    // Checked before the shop opens, so the later true can only come from the shop.
    EXPECT_FALSE(Back_Button::Close_Topmost(game.Get_Engine()));

    GDG::UI_Control->Show_Shop_Screen();
    Game_Object* shop = game.Get_Engine().Main_Scene()->Find("UI/Shop_Screen_v02");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->Active_In_Hierarchy());
    EXPECT_TRUE(Back_Button::Close_Topmost(game.Get_Engine()));
    EXPECT_FALSE(shop->Active_In_Hierarchy());
    EXPECT_FALSE(Back_Button::Close_Topmost(game.Get_Engine()));
    game.Close();
    fs::remove_all(save);
}
} // namespace
