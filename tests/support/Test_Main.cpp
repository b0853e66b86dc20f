#include <gtest/gtest.h>

#include "app/Game_App.h"

int main(int argc, char** argv)
{
    // As the program does: every type of the engine and the game known before any scene is read.
    Game_App::Register_Types();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
