/*
 * Checks when delayed and next-frame calls run. The fixture puts one Main_Game_Control into an
 * engine and runs a frame, so each test begins with start-up behind it. The tests queue counting
 * lambdas and then step the engine by hand.
 */
#include <gtest/gtest.h>

#include "core/Main_Game_Control.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log_Capture.h"

class Main_Game_Control_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Main_Game_Control* control =
            engine.Create_Object("Main_Game_Control")->Add_Component<Main_Game_Control>();
        mgc = control;
        engine.Run_Frame(1.0 / 60.0); // its first frame (no sections here)
    }

    Log_Capture log; // keeps the missing-sections line off the terminal
    // Declared after log, so it is destroyed first and its teardown still falls within the
    // capture.
    Engine engine;
    Main_Game_Control* mgc = nullptr;
};

TEST_F(Main_Game_Control_Test, Call_Delay_Never_Runs_Inside_The_Call)
{
    int calls = 0;
    auto action = [&calls] { ++calls; };
    mgc->Call_Delay(action, 0.0f);
    mgc->Call_Delay(action, 0.0f); // no de-duplication
    EXPECT_EQ(calls, 0);
    engine.Run_Frame(1.0 / 60.0);
    EXPECT_EQ(calls, 2);
    engine.Run_Frame(1.0 / 60.0);
    EXPECT_EQ(calls, 2);
}

TEST_F(Main_Game_Control_Test, Call_Delay_Waits_Game_Time)
{
    int calls = 0;
    mgc->Call_Delay([&calls] { ++calls; }, 0.5f);
    // 29 frames make 0.483 s, short of 0.5 s; the two frames after them reach 0.517 s, so rounding
    // at frame 30 cannot decide the result.
    for (int i = 0; i < 29; ++i)
        engine.Run_Frame(1.0 / 60.0);
    EXPECT_EQ(calls, 0);
    engine.Run_Frame(1.0 / 60.0);
    engine.Run_Frame(1.0 / 60.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(Main_Game_Control_Test, Call_Next_Frame_Runs_After_The_Next_Physics_Step)
{
    int calls = 0;
    mgc->Call_Next_Frame([&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    engine.Run_Frame(0.02);
    EXPECT_EQ(calls, 1);
}
