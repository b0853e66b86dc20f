/*
 * Tests when coroutine routines resume and when they end, by running an engine frame by frame with
 * chosen frame lengths. Small routines wait on one kind of awaitable and report through pointers
 * to the test's locals; a test starts them on a component, advances frames and compares what was
 * reported. Covered are waits for physics steps, frames, game time, real time and conditions,
 * nesting, and the end of routines when their object is deactivated or destroyed. A routine runs
 * up to its first wait inside the start call, so expectations may hold before any frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Routine.h"

namespace
{
// Has no hooks of its own; it gives routines a component to belong to.
class Host : public Component
{
public:
    static void Reflect(Reflector&) {}
};
STOMP_REGISTER_LOCAL_COMPONENT(Host);

// The coroutine keeps pointers, not copies, so the vector and the engine must outlive its last
// resume.
Routine Log_Physics(std::vector<int64_t>* steps, Engine* e)
{
    co_await Wait_Physics_Step{};
    steps->push_back(e->Physics_Step_Count());
    co_await Wait_Physics_Step{};
    steps->push_back(e->Physics_Step_Count());
}

Routine Child(std::vector<std::string>* log)
{
    log->push_back("child start");
    co_await Wait_Seconds{0.1f};
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log)
{
    log->push_back("parent start");
    // Awaiting another routine holds this one until the child has finished, waits included.
    co_await Child(log);
    log->push_back("parent end");
}

// Deactivates its owner during its first step, which is still inside the Start_Routine call. The
// code runs on to the co_await and must not be resumed from there, so the increment is not
// reached.
Routine Self_Stopping(Game_Object* owner, int* after)
{
    owner->Set_Active(false); // ends this routine; must not crash mid-step
    co_await Wait_Next_Frame{};
    ++*after;
}

Routine Count_Seconds(int* ticks)
{
    for (;;)
    {
        co_await Wait_Seconds{1.0f};
        ++*ticks;
    }
}

class Routine_Test : public ::testing::Test
{
protected:
    // Declared before host, because members are initialized in order and host's initializer uses
    // the engine.
    Engine engine;
    Host* host = engine.Create_Object("Host")->Add_Component<Host>();
};

TEST_F(Routine_Test, Physics_Waits_Resume_After_The_Next_Step)
{
    std::vector<int64_t> steps;
    host->Start_Routine(Log_Physics(&steps, &engine));
    engine.Run_Frame(0.01); // no physics step due yet
    EXPECT_TRUE(steps.empty());
    engine.Run_Frame(0.01);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0], 1);
    // The two 0.01 s frames made up step 1. This frame runs steps 2 and 3, and the second wait
    // must end right after step 2, so the log gets 2; resuming only once per frame would give 3.
    engine.Run_Frame(0.04); // two steps in one frame
    EXPECT_EQ(steps, (std::vector<int64_t>{1, 2}));
}

TEST_F(Routine_Test, Nested_Routine_Runs_To_Its_End_First)
{
    std::vector<std::string> log;
    host->Start_Routine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // A wait of 0.1 s is about six frames of 1/60 s; twelve leave room for rounding.
    for (int i = 0; i < 12; ++i)
        engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(Routine_Test, Deactivating_From_Inside_Ends_The_Routine)
{
    int after = 0;
    host->Start_Routine(Self_Stopping(&host->Object(), &after));
    // Active again, so a routine that had merely been paused would now continue and raise the
    // counter.
    host->Object().Set_Active(true);
    engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(engine.Running_Routine_Count(), 0u);
}

TEST_F(Routine_Test, Seconds_Follow_Game_Time_And_Time_Scale)
{
    int ticks = 0;
    host->Start_Routine(Count_Seconds(&ticks));
    for (int i = 0; i < 60; ++i)
        engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(ticks, 1);
    // At half speed 60 frames add 0.5 s of game time. The clock goes from 1.0 to 1.5, short of the
    // second tick, and the next 60 frames bring it to 2.0. Unscaled time meanwhile reaches 3.0.
    engine.Set_Time_Scale(0.5f);
    for (int i = 0; i < 60; ++i)
        engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(ticks, 1);
    for (int i = 0; i < 60; ++i)
        engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(engine.Unscaled_Time(), 3.0, 1e-6);
    EXPECT_NEAR(engine.Game_Time(), 2.0, 1e-6);
}

TEST_F(Routine_Test, Destroying_The_Owner_Ends_Its_Routines)
{
    int ticks = 0;
    // The handle outlives both the routine and its owner, and must still answer Is_Running, with
    // false.
    Routine_Handle h = host->Start_Routine(Count_Seconds(&ticks));
    EXPECT_TRUE(h.Is_Running());
    engine.Destroy(&host->Object());
    engine.Run_Frame(2.0);
    EXPECT_FALSE(h.Is_Running());
    EXPECT_EQ(ticks, 0);
}

TEST_F(Routine_Test, Routine_On_Inactive_Object_Does_Not_Start)
{
    host->Object().Set_Active(false);
    int ticks = 0;
    // Goes through the engine, naming object and component explicitly. The refused start still
    // returns a handle that can be queried.
    Routine_Handle h = engine.Start_Routine(Count_Seconds(&ticks), &host->Object(), host);
    EXPECT_FALSE(h.Is_Running());
}
} // namespace

namespace
{
// The flag is taken by value, so the coroutine holds one reference and the condition's capture
// another. The 40-character string is too long for the usual small-string storage, so copies of
// the condition own heap memory as well.
Routine Wait_For(std::shared_ptr<bool> flag, int* done)
{
    // A capturing condition: its copies must be freed exactly once.
    Wait_Until set{[flag, text = std::string(40, 'x')] { return *flag; }};
    co_await set;
    ++*done;
}

TEST_F(Routine_Test, Wait_Until_With_A_Capturing_Condition)
{
    auto flag = std::make_shared<bool>(false);
    int done = 0;
    host->Start_Routine(Wait_For(flag, &done));
    engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(done, 0);
    *flag = true;
    engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(done, 1);
    // Back to the test's own reference: the finished routine and every copy of its condition have
    // let go of the flag.
    EXPECT_EQ(flag.use_count(), 1);
}
} // namespace

namespace
{
Routine Log_Frames(Engine* e, std::vector<int64_t>* frames)
{
    co_await Wait_Next_Frame{};
    frames->push_back(e->Frame_Count());
    co_await Wait_Next_Frame{};
    frames->push_back(e->Frame_Count());
}

// Starts a routine from inside its own frame hook, as game code does.
class Frame_Starter : public Component
{
public:
    static void Reflect(Reflector&) {}
    // Update uses this without a null check, so the test must set it before the first frame.
    Engine* engine = nullptr;
    std::vector<int64_t>* frames = nullptr;
    int64_t start_on = 0;
    int64_t started_on = -1;
    void Update() override
    {
        // Equality with a rising frame count starts the routine once, not on every later frame
        // too.
        if (engine->Frame_Count() == start_on)
        {
            started_on = engine->Frame_Count();
            Start_Routine(Log_Frames(engine, frames));
        }
    }
};
STOMP_REGISTER_LOCAL_COMPONENT(Frame_Starter);

Routine Wait_Real(float seconds, int* done)
{
    co_await Wait_Seconds_Realtime{seconds};
    ++*done;
}

Routine Wait_Game(float seconds, int* done)
{
    co_await Wait_Seconds{seconds};
    ++*done;
}

TEST_F(Routine_Test, A_Next_Frame_Wait_Resumes_On_The_Following_Frame_Never_The_Same_One)
{
    std::vector<int64_t> frames;
    auto* starter = engine.Create_Object("Starter")->Add_Component<Frame_Starter>();
    starter->engine = &engine;
    starter->frames = &frames;
    starter->start_on = 3;
    // Frames 4 and 5 are the ones that matter; the extra ones would expose a routine logging more
    // than twice.
    for (int i = 0; i < 8; ++i)
        engine.Run_Frame(1.0 / 60);
    ASSERT_EQ(starter->started_on, 3);
    // Started in the frame hooks of frame 3, before that frame's routines ran: one frame each.
    EXPECT_EQ(frames, (std::vector<int64_t>{4, 5}));

    // Started between frames: the first frame run after it resumes it.
    std::vector<int64_t> outside;
    host->Start_Routine(Log_Frames(&engine, &outside));
    // Read after the start but before the next frame, so now + 1 is the first frame that can
    // resume the routine.
    const int64_t now = engine.Frame_Count();
    engine.Run_Frame(1.0 / 60);
    engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(outside, (std::vector<int64_t>{now + 1, now + 2}));
}

TEST_F(Routine_Test, Real_Time_Waits_Ignore_The_Time_Scale_And_Game_Time_Waits_Follow_It)
{
    struct Case
    {
        float scale;
        int real_frames; // frames of 1/60 s until a 1 s real-time wait is over
        int game_frames; // the same for a 1 s game-time wait; 0 when it never ends
    };
    // Game time per frame is scale / 60 s, so 1 s takes 60 frames at scale 1, 120 at 0.5 and 30 at
    // 2, while at 0 it does not advance. Real time needs 60 in each case.
    for (const Case& c : {Case{1.0f, 60, 60}, Case{0.5f, 60, 120}, Case{2.0f, 60, 30}, Case{0.0f, 60, 0}})
    {
        SCOPED_TRACE("time scale " + std::to_string(c.scale));
        engine.Set_Time_Scale(c.scale);
        Host* h = engine.Create_Object("Waiter")->Add_Component<Host>();
        int real = 0, game = 0, real_at = 0, game_at = 0;
        h->Start_Routine(Wait_Real(1.0f, &real));
        h->Start_Routine(Wait_Game(1.0f, &game));
        // The engine's clocks carry over from case to case, so frames are counted from the start
        // of the waits. The 200 frames exceed the longest finite wait, 120.
        for (int frame = 1; frame <= 200; ++frame)
        {
            engine.Run_Frame(1.0 / 60);
            // Keeps the first frame at which the wait was seen to be over; 0 means not yet, which
            // is why counting starts at 1.
            if (real && !real_at)
                real_at = frame;
            if (game && !game_at)
                game_at = frame;
        }
        EXPECT_EQ(real_at, c.real_frames);
        EXPECT_EQ(game_at, c.game_frames);
        // A finished wait must not resume its routine again in the frames that follow.
        EXPECT_LE(real, 1);
        EXPECT_LE(game, 1);
        // Removes the waiter with its case, along with a wait still pending, as at scale 0.
        engine.Destroy_Immediate(&h->Object());
    }
}
} // namespace
