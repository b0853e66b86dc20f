/*
 * Checks the tween manager by stepping a real engine through fixed 1/60 s frames and comparing
 * values on exact frame counts. A test creates a tween on the fixture's manager, advances game
 * time with Frames and then reads the object's transform or a local variable that the tween writes
 * through a setter. Nothing moves between Frames calls unless the test kills a tween, destroys an
 * object or sets a value itself. Frame counts are therefore the heart of the tests: 60 frames are
 * one second at time scale 1, and changing a duration means recounting them. Callbacks capture
 * test locals by reference, so those locals have to outlive the tweens that use them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween_Manager.h"
#include "platform/util/Random.h"

namespace
{
// Held as a double so that sums of many steps stay close to whole fractions of a second; the tests
// that expect an end on an exact frame depend on this.
constexpr double k_Frame = 1.0 / 60.0;

class Tween_Test : public ::testing::Test
{
protected:
    // Runs whole engine frames rather than calling the manager, so components, tweens and
    // end-of-frame destruction happen in their real order. With the default step, n frames advance
    // unscaled time by n/60 s.
    void Frames(int n, double dt = k_Frame)
    {
        for (int i = 0; i < n; ++i)
            engine.Run_Frame(dt);
    }
    // The engine creates the object and the tests get a plain pointer, which must not be used
    // after the object has been destroyed.
    Game_Object* Object(Vec3 scale = Vec3::One())
    {
        Game_Object* o = engine.Create_Object("Tweened");
        o->Get_Transform().Set_Local_Scale(scale);
        return o;
    }
    // Reads one axis only, which is enough where the scale is uniform; tests with differing axes
    // compare the whole vector.
    static float Scale_X(Game_Object* o) { return o->Get_Transform().Local_Scale().x; }

    // Must stay declared before tweens: members are initialised in declaration order, and the
    // reference below is obtained from this engine.
    Engine engine;
    Tween_Manager& tweens = Tween_Manager::Of(engine);
};

//-----------------------------------------------------------------------------
// Timing
//-----------------------------------------------------------------------------

TEST_F(Tween_Test, Scale_To_Reaches_Target_At_Exactly_One_Second_Of_60_Hz_Frames)
{
    Game_Object* o = Object();
    int completed = 0;
    // The target has a different value on each axis, so a mix-up of axes would show in the full
    // comparison at the end.
    Tween t =
        tweens.Scale_To(o, Vec3{2, 3, 4}, 1.0f).Set_Ease(Ease::Linear).On_Complete([&] { ++completed; });
    // Halfway through a linear second, x is 1 + (2 - 1) * 0.5 = 1.5.
    Frames(30);
    EXPECT_NEAR(Scale_X(o), 1.5f, 1e-4f);
    // Frame 59 is at 59/60 s, so the tween must still be running just short of 2; the next single
    // frame has to finish it.
    Frames(29);
    EXPECT_TRUE(t.Is_Active());
    EXPECT_LT(Scale_X(o), 2.0f);
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(o->Get_Transform().Local_Scale(), (Vec3{2, 3, 4}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.Is_Active());
    EXPECT_TRUE(t.Is_Complete());
    // Further frames must neither repeat the completion nor keep the ended tween in the active
    // count.
    Frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.Active_Count(), 0u);
}

TEST_F(Tween_Test, Ease_Shapes_The_Progress)
{
    Game_Object* o = Object(Vec3::Zero());
    tweens.Scale_To(o, 1.0f, 1.0f).Set_Ease(Ease::Out_Cubic);
    // Out-cubic at half time gives 1 - (1 - 0.5)^3 = 0.875, where a linear ease would give 0.5.
    Frames(30);
    EXPECT_NEAR(Scale_X(o), 0.875f, 1e-3f);
}

// The window-open animation: visible at the start scale, out-cubic to full size.
TEST_F(Tween_Test, Window_Open_Animation_Grows_From_The_Start_Scale)
{
    Game_Object* window = Object(Vec3{0.6f, 0.6f, 0.6f});
    tweens.Scale_To(window, Vec3::One(), 0.35f).Set_Ease(Ease::Out_Cubic);
    // One frame of 0.175 s lands on the middle of the 0.35 s tween, where out-cubic has covered
    // 0.875 of the 0.4 still to grow.
    engine.Run_Frame(0.175);
    EXPECT_NEAR(Scale_X(window), 0.6f + 0.4f * 0.875f, 1e-4f);
    // 11 frames add about 0.183 s, a little more than the 0.175 s left, so the end value must be
    // held and not overshot.
    Frames(11);
    EXPECT_EQ(window->Get_Transform().Local_Scale(), Vec3::One());
}

// A tween made inside a frame starts at that frame's game time, not one frame early.
TEST_F(Tween_Test, Tween_Made_During_A_Frame_Starts_On_The_Next)
{
    // Creates its tween from Update, in the middle of a frame, which the test body cannot do
    // because it only runs between frames.
    struct Starter : Component
    {
        static void Reflect(Reflector&) {}
        void Update() override
        {
            // Update runs again on later frames, so without the flag a new tween would be started
            // each time. Object() is the component's own accessor here, not the fixture's helper.
            if (!made)
                tween = Tweens().Scale_To(&Object(), 2.0f, 0.5f).Set_Ease(Ease::Linear);
            made = true;
        }
        bool made = false;
        Tween tween;
    };
    Game_Object* o = Object();
    auto* s = o->Add_Component<Starter>();
    Frames(1);
    ASSERT_TRUE(s->made);
    EXPECT_EQ(Scale_X(o), 1.0f);
    // The tween needs 30 frames of its own. Frame 1 only creates it, so after 30 frames in all it
    // has played 29/60 s and is still active, and frame 31 ends it.
    Frames(29);
    EXPECT_TRUE(s->tween.Is_Active());
    Frames(1);
    EXPECT_EQ(Scale_X(o), 2.0f);
}

// Two engines (a test beside the game, two games in one process) play their own tweens: a
// component reaches its own engine's even when another engine was made after it.
TEST_F(Tween_Test, A_Component_Tweens_On_Its_Own_Engine)
{
    // Has no behaviour of its own; it exists only to call Tweens() from a component.
    struct Grower : Component
    {
        static void Reflect(Reflector&) {}
    };
    Game_Object* o = Object();
    auto* grower = o->Add_Component<Grower>();
    Engine other;
    Tween_Manager& other_tweens = Tween_Manager::Of(other);
    grower->Tweens().Scale_To(o, 2.0f, 0.5f).Set_Ease(Ease::Linear);
    EXPECT_EQ(&grower->Tweens(), &tweens);
    EXPECT_EQ(tweens.Active_Count(), 1u);
    EXPECT_EQ(other_tweens.Active_Count(), 0u);
    // 31 frames would be enough to finish a 0.5 s tween, so an unchanged scale shows that it does
    // not belong to the other engine.
    for (int i = 0; i < 31; ++i)
        other.Run_Frame(k_Frame);
    EXPECT_EQ(Scale_X(o), 1.0f) << "the other engine's frames leave it alone";
    Frames(31);
    EXPECT_EQ(Scale_X(o), 2.0f);
}

TEST_F(Tween_Test, Delay_Waits_And_The_Start_Value_Is_Read_When_It_Starts)
{
    Game_Object* o = Object();
    tweens.Scale_To(o, 3.0f, 1.0f).Set_Ease(Ease::Linear).Set_Delay(0.5f);
    // 15 frames are 0.25 s, half of the delay, so the object must not have moved yet.
    Frames(15);
    EXPECT_EQ(Scale_X(o), 1.0f);
    o->Get_Transform().Set_Local_Scale(Vec3{2, 2, 2}); // moved during the delay
    // The first 15 frames use up the delay and the other 30 play half of the tween: 2 + (3 - 2) *
    // 0.5 = 2.5. A start value read at creation would give 1 + (3 - 1) * 0.5 = 2.0 instead.
    Frames(15 + 30);
    EXPECT_NEAR(Scale_X(o), 2.5f, 1e-3f);
    Frames(30);
    EXPECT_EQ(Scale_X(o), 3.0f);
}

TEST_F(Tween_Test, Time_Scale_Zero_Pauses_Tweens)
{
    Game_Object* game = Object();
    tweens.Scale_To(game, 2.0f, 1.0f).Set_Ease(Ease::Linear);
    Frames(30);
    engine.Set_Time_Scale(0.0f);
    // These 30 frames would complete the tween if it ran on unscaled time; at scale 0 it has to
    // stay at 1.5 and later resume from there.
    Frames(30);
    EXPECT_NEAR(Scale_X(game), 1.5f, 1e-4f);
    engine.Set_Time_Scale(1.0f);
    Frames(30);
    EXPECT_EQ(Scale_X(game), 2.0f);
}

//-----------------------------------------------------------------------------
// Ending
//-----------------------------------------------------------------------------

TEST_F(Tween_Test, Kill_Stops_Where_It_Is_Without_Completion)
{
    Game_Object* o = Object();
    bool completed = false;
    Tween t = tweens.Scale_To(o, 2.0f, 1.0f).Set_Ease(Ease::Linear).On_Complete([&] { completed = true; });
    Frames(30);
    const float mid = Scale_X(o);
    t.Kill();
    // Twice the time that was left, so a tween that had survived the kill would have reached 2 and
    // completed.
    Frames(60);
    EXPECT_EQ(Scale_X(o), mid);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(t.Is_Active());
    t.Kill(true); // already ended: nothing more
    EXPECT_FALSE(completed);
}

TEST_F(Tween_Test, Kill_With_Complete_Jumps_To_The_End_And_Completes_Once)
{
    Game_Object* o = Object();
    int completed = 0;
    // The 5 s delay means the kill after three frames comes before the tween has started, so the
    // jump to the end must also work for one that is still waiting.
    Tween t = tweens.Scale_To(o, 2.0f, 1.0f).Set_Delay(5.0f).On_Complete([&] { ++completed; });
    Frames(3);
    t.Kill(true);
    EXPECT_EQ(Scale_X(o), 2.0f);
    EXPECT_EQ(completed, 1);
    // 400 frames are about 6.7 s, past the 5 s delay plus the 1 s duration, so a tween still alive
    // would complete a second time.
    Frames(400);
    EXPECT_EQ(completed, 1);
}

TEST_F(Tween_Test, Tween_Ends_Quietly_When_Its_Target_Is_Destroyed)
{
    Game_Object* o = Object();
    int completed = 0, updates = 0;
    Tween t = tweens.Scale_To(o, 2.0f, 1.0f).On_Complete([&] { ++completed; }).On_Update([&] { ++updates; });
    Frames(10);
    engine.Destroy(o);
    Frames(1); // destroyed at the end of this frame, after the tweens ran
    // Sampled after the frame in which the object goes away, because the tween may still update
    // during that frame.
    const int before = updates;
    Frames(100);
    EXPECT_EQ(updates, before);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.Is_Active());
    t.Kill(true); // a handle to a dead target stays safe
    EXPECT_EQ(completed, 0);
}

TEST_F(Tween_Test, Generic_Tween_Ends_With_Its_Owner)
{
    Game_Object* owner = Object();
    float value = 0.0f;
    // A getter and setter pair names no object, so Set_Owner is what ties the tween's life to one.
    // The value is a local that outlives the owner, so a late write would be seen.
    tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).Set_Owner(owner);
    Frames(10);
    EXPECT_GT(value, 0.0f);
    engine.Destroy(owner);
    Frames(1);
    const float before = value;
    Frames(100);
    EXPECT_EQ(value, before);
}

TEST_F(Tween_Test, Kill_Target_Ends_Only_That_Objects_Tweens)
{
    Game_Object* a = Object();
    Game_Object* b = Object();
    bool a_done = false;
    tweens.Scale_To(a, 2.0f, 1.0f).On_Complete([&] { a_done = true; });
    tweens.Local_Move_To(a, Vec3{1, 0, 0}, 1.0f);
    tweens.Scale_To(b, 2.0f, 1.0f);
    Frames(10);
    // The return value is the number of tweens ended: the scale and the move on a, but not the
    // scale on b.
    EXPECT_EQ(tweens.Kill_Target(a), 2);
    const float a_scale = Scale_X(a);
    Frames(60);
    EXPECT_EQ(Scale_X(a), a_scale);
    EXPECT_FALSE(a_done);
    EXPECT_EQ(Scale_X(b), 2.0f);
}

TEST_F(Tween_Test, Empty_Handle_Ignores_Every_Call)
{
    // A default-made handle refers to no tween, yet the setters must still chain and the callback
    // must never run.
    Tween none;
    none.Set_Ease(Ease::Out_Bounce).Set_Delay(1).Set_Loops(3).On_Complete([] { FAIL(); });
    none.Kill(true);
    EXPECT_FALSE(none.Is_Active());
    // A null target yields the same kind of inactive handle instead of a tween.
    EXPECT_FALSE(tweens.Scale_To(nullptr, 2.0f, 1.0f).Is_Active());
}

//-----------------------------------------------------------------------------
// Loops
//-----------------------------------------------------------------------------

TEST_F(Tween_Test, Loops_Restart_Or_Run_Back)
{
    Game_Object* restart = Object();
    Game_Object* yoyo = Object();
    int restart_done = 0;
    tweens.Scale_To(restart, 2.0f, 1.0f)
        .Set_Ease(Ease::Linear)
        .Set_Loops(2)
        .On_Complete([&] { ++restart_done; });
    tweens.Scale_To(yoyo, 2.0f, 1.0f).Set_Ease(Ease::Linear).Set_Loops(2, Loop_Type::Yoyo);
    // At 1.5 s both are halfway through their second loop and read 1.5, one rising and one
    // falling. Only the check at 1.75 s tells them apart: 1.75 against 1.25.
    Frames(90);
    EXPECT_NEAR(Scale_X(restart), 1.5f, 1e-3f);
    EXPECT_NEAR(Scale_X(yoyo), 1.5f, 1e-3f);
    Frames(15);
    EXPECT_NEAR(Scale_X(restart), 1.75f, 1e-3f); // going up again
    EXPECT_NEAR(Scale_X(yoyo), 1.25f, 1e-3f);    // coming back
    // At 2 s the restart loop ends on its target and the yoyo on its start value. Completion is
    // counted once for the whole run, not once per loop.
    Frames(15);
    EXPECT_EQ(Scale_X(restart), 2.0f);
    EXPECT_EQ(Scale_X(yoyo), 1.0f);
    EXPECT_EQ(restart_done, 1);
}

TEST_F(Tween_Test, Endless_Loops_Run_Until_Killed)
{
    Game_Object* o = Object();
    Tween t = tweens.Scale_To(o, 2.0f, 0.5f).Set_Ease(Ease::Linear).Set_Loops(-1, Loop_Type::Yoyo);
    // 600 frames are 10 s, or 20 passes of 0.5 s.
    Frames(600);
    EXPECT_TRUE(t.Is_Active());
    t.Kill();
    EXPECT_FALSE(t.Is_Active());
}

//-----------------------------------------------------------------------------
// Transform, punch and shake
//-----------------------------------------------------------------------------

TEST_F(Tween_Test, Move_And_Rotate_Reach_Their_Targets)
{
    Game_Object* parent = Object();
    // The parent's offset separates the two spaces: Move_To must bring the child to world x = 0,
    // so local x = -10, while Local_Move_To ignores the parent.
    parent->Get_Transform().Set_Position(Vec3{10, 0, 0});
    Game_Object* child = engine.Create_Object("Child", parent);
    tweens.Move_To(child, Vec3{0, 1, 0}, 0.5f);
    Game_Object* local = engine.Create_Object("Local", parent);
    tweens.Local_Move_To(local, Vec3{0, 1, 0}, 0.5f);
    Frames(30);
    const Vec3 world = child->Get_Transform().Position();
    EXPECT_NEAR(world.x, 0.0f, 1e-5f);
    EXPECT_NEAR(world.y, 1.0f, 1e-5f);
    EXPECT_EQ(local->Get_Transform().Local_Position(), (Vec3{0, 1, 0}));
}

TEST_F(Tween_Test, Rotate_To_Takes_The_Shortest_Way)
{
    Game_Object* o = Object();
    o->Get_Transform().Set_Local_Euler_Angles(Vec3{0, 350, 0});
    // From 350 to 10 the short way is +20 degrees, so halfway is 0. Plain interpolation of the
    // angles would go down by 340 and be at 180. Because 0 and 360 are the same angle, the check
    // accepts either side.
    tweens.Rotate_To(o, Vec3{0, 10, 0}, 1.0f).Set_Ease(Ease::Linear);
    Frames(30);
    const float y = o->Get_Transform().Local_Euler_Angles().y;
    EXPECT_TRUE(y < 1e-2f || y > 360.0f - 1e-2f) << y; // through 0, not through 180
    Frames(30);
    EXPECT_NEAR(o->Get_Transform().Local_Euler_Angles().y, 10.0f, 1e-3f);
}

TEST_F(Tween_Test, Punch_Swings_And_Returns_Exactly_To_The_Start)
{
    // A start scale other than one shows that the punch returns to where it began and not to a
    // default scale.
    Game_Object* o = Object(Vec3{1.5f, 1.5f, 1.5f});
    Transform& t = o->Get_Transform();
    t.Set_Local_Position(Vec3{1, 2, 3});
    t.Set_Local_Euler_Angles(Vec3{0, 45, 0});
    const Vec3 p0 = t.Local_Position(), s0 = t.Local_Scale();
    const Quat r0 = t.Local_Rotation();
    Tween tween = tweens.Punch_Scale(o, Vec3{0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f);
    bool moved = false;
    // 0.2 s needs 12 frames; the limit of 40 makes a tween that never ends fail the test instead
    // of hanging it.
    for (int i = 0; i < 40 && tween.Is_Active(); ++i)
    {
        Frames(1);
        moved = moved || !(t.Local_Scale() == s0);
        EXPECT_EQ(t.Local_Position(), p0);
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(tween.Is_Active());
    EXPECT_EQ(t.Local_Scale(), s0);
    EXPECT_EQ(t.Local_Rotation(), r0);
}

// The praise word pop: a one-second scale shake that fades out.
TEST_F(Tween_Test, Shake_Stays_Within_Strength_Ends_At_Start_And_Repeats_With_A_Seed)
{
    auto run = [&](uint32_t seed)
    {
        // Seeding comes before the tween is made, so that all of its random draws follow from the
        // seed.
        Random::Seed(seed);
        Game_Object* o = Object();
        Tween t = tweens.Shake_Scale(o, 1.0f, Vec3{1, 1, 1}, 10, 90.0f, true);
        std::vector<Vec3> path;
        while (t.Is_Active())
        {
            Frames(1);
            const Vec3 s = o->Get_Transform().Local_Scale();
            // The strength vector (1, 1, 1) has length sqrt(3), about 1.732, which bounds the
            // distance from the start scale.
            EXPECT_LE((s - Vec3::One()).Magnitude(), std::sqrt(3.0f) + 1e-4f);
            path.push_back(s);
        }
        EXPECT_EQ(o->Get_Transform().Local_Scale(), Vec3::One());
        return path;
    };
    const auto a = run(7);
    // Starts later in engine time than the first run, so the exact match also shows that the path
    // depends on the seed and the tween's own time, not on the engine's clock.
    const auto b = run(7);
    EXPECT_EQ(a.size(), 60u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, run(8));
}

//-----------------------------------------------------------------------------
// Generic values
//-----------------------------------------------------------------------------

TEST_F(Tween_Test, Generic_Tweens_Move_Floats_Vectors_And_Colours)
{
    float fill = 0.0f;
    Vec2 size{0, 0};
    Colour colour = Colour::White();
    tweens.To([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 0.5f).Set_Ease(Ease::Linear);
    tweens.To([&] { return size; }, [&](Vec2 v) { size = v; }, Vec2{100, 50}, 0.5f).Set_Ease(Ease::Linear);
    tweens.Fade_To([&] { return colour; }, [&](Colour c) { colour = c; }, 0.0f, 0.5f).Set_Ease(Ease::Linear);
    // 0.25 s is half of all three durations, so the linear tweens stand midway: 0.5, 50 and an
    // alpha of 0.5.
    Frames(15);
    EXPECT_NEAR(fill, 0.5f, 1e-4f);
    EXPECT_NEAR(size.x, 50.0f, 1e-2f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
    EXPECT_EQ(colour.r, 1.0f); // a fade moves alpha only
    Frames(15);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(size, (Vec2{100, 50}));
    EXPECT_EQ(colour, (Colour{1, 1, 1, 0}));
}

TEST_F(Tween_Test, Field_Of_View_Tweens_Follow_Their_Camera)
{
    Game_Object* o = Object();
    auto* cam = o->Add_Component<Camera>();
    cam->Field_Of_View = 60.0f;
    tweens.Field_Of_View_To(cam, 40.0f, 0.2f);
    Frames(12);
    EXPECT_EQ(cam->Field_Of_View, 40.0f);
    tweens.Field_Of_View_To(cam, 80.0f, 1.0f);
    Frames(2);
    // The camera component itself serves as the target. Only the second tween is counted, since
    // the first had already ended after its 12 frames.
    EXPECT_EQ(tweens.Kill_Target(cam), 1);
}

//-----------------------------------------------------------------------------
// Sequences
//-----------------------------------------------------------------------------

// Nested completions, callbacks and the sequence's own completion come in timeline order,
// whether the frames are short or one frame jumps over everything.
TEST_F(Tween_Test, Sequence_Calls_Back_In_Timeline_Order)
{
    // Raised above the 5 s step used below, so that one frame can really jump over the whole
    // sequence.
    engine.Set_Maximum_Delta_Time(10.0f);
    for (double dt : {k_Frame, 5.0})
    {
        std::vector<std::string> calls;
        float a = 0, b = 0, c = 0;
        // Capturing v by reference binds to the caller's float, not to the parameter, so the
        // getter and setter stay valid after this lambda returns. The floats and the list live for
        // one pass of the loop, which is why the sequence has to finish within it.
        auto to = [&](float& v, float d, const char* name)
        {
            return tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, d)
                .On_Complete([&calls, name] { calls.push_back(name); });
        };
        // Timeline: a runs 0 to 0.2 s with its callback at 0.2, b runs 0.2 to 0.5, and c joins at
        // b's start and ends at 0.3. The callback at 0.55 lies past b's end and so stretches the
        // duration to 0.55. The one at 0.1 is added last but must fire first.
        Sequence s = tweens.New_Sequence();
        s.Append(to(a, 0.2f, "a"))
            .Append_Callback([&] { calls.push_back("after a"); })
            .Append(to(b, 0.3f, "b"))
            .Join(to(c, 0.1f, "c joined to b"))
            .Insert_Callback(0.55f, [&] { calls.push_back("after b"); })
            .Insert_Callback(0.1f, [&] { calls.push_back("at 0.1"); });
        s.On_Complete([&] { calls.push_back("sequence"); });
        EXPECT_FLOAT_EQ(s.Duration(), 0.55f);
        // Gives at least one second of short frames, or int(0.2) + 1 = 1 frame of 5 s.
        Frames(int(1.0 / dt) + 1, dt);
        EXPECT_EQ(calls, (std::vector<std::string>{"at 0.1", "a", "after a", "c joined to b", "b", "after b",
                                                   "sequence"}))
            << "frame " << dt;
        EXPECT_EQ(a, 1.0f);
        EXPECT_EQ(b, 1.0f);
        EXPECT_EQ(c, 1.0f);
    }
}

// Highlight flash: each colour tween starts from where the previous one ended.
TEST_F(Tween_Test, Sequence_Children_Start_From_The_Value_Left_Before_Them)
{
    Colour shine = Colour::Clear();
    bool hidden = false;
    auto colour_to = [&](Colour c)
    {
        return tweens.Colour_To([&] { return shine; }, [&](Colour x) { shine = x; }, c, 0.2f)
            .Set_Ease(Ease::Linear);
    };
    // All four tweens are built while shine is still clear. The second must read its start only
    // when its turn comes, or it would run from clear instead of white.
    Sequence s = tweens.New_Sequence();
    s.Append(colour_to(Colour::White()))
        .Append(colour_to(Colour::Black()))
        .Append(colour_to(Colour::White()))
        .Append(colour_to(Colour::Black()));
    s.On_Complete([&] { hidden = true; });
    Frames(18); // 0.3 s: halfway from white to black
    EXPECT_NEAR(shine.r, 0.5f, 1e-3f);
    EXPECT_NEAR(shine.a, 1.0f, 1e-5f);
    Frames(18); // 0.6 s: white again
    EXPECT_NEAR(shine.r, 1.0f, 1e-5f);
    Frames(12);
    EXPECT_EQ(shine, Colour::Black());
    EXPECT_TRUE(hidden);
}

TEST_F(Tween_Test, Sequence_Restart_Loop_Rewinds_Its_Children)
{
    Game_Object* o = Object();
    Sequence s = tweens.New_Sequence();
    s.Append(tweens.Scale_To(o, 2.0f, 0.5f).Set_Ease(Ease::Linear))
        .Append(tweens.Scale_To(o, 3.0f, 0.5f).Set_Ease(Ease::Linear));
    s.Set_Loops(2);
    // One loop lasts 1 s, so this stops on the boundary, where the rewound value 1 must show and
    // not the 3 at which the first loop ended.
    Frames(60);
    EXPECT_NEAR(Scale_X(o), 1.0f, 1e-3f); // the second loop starts from the first start
    // 0.75 s into the second loop the second child is halfway from 2 to 3.
    Frames(45);
    EXPECT_NEAR(Scale_X(o), 2.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(Scale_X(o), 3.0f);
    EXPECT_FALSE(s.Is_Active());
}

TEST_F(Tween_Test, Killing_A_Sequence_Ends_Its_Children_Quietly)
{
    Game_Object* o = Object();
    bool child_done = false, seq_done = false;
    Sequence s = tweens.New_Sequence();
    // Keeps its own handle to the child to check that it ends together with the sequence that took
    // it in.
    Tween child = tweens.Scale_To(o, 2.0f, 1.0f).On_Complete([&] { child_done = true; });
    s.Append(child).On_Complete([&] { seq_done = true; });
    Frames(10);
    s.Kill();
    const float now = Scale_X(o);
    Frames(100);
    EXPECT_EQ(Scale_X(o), now);
    EXPECT_FALSE(child_done || seq_done);
    EXPECT_FALSE(child.Is_Active());
}

// A sequence without an owner of its own ends with what it animates, so its callbacks never
// reach a destroyed object.
TEST_F(Tween_Test, Sequence_Ends_When_The_Object_It_Animates_Is_Destroyed)
{
    Game_Object* o = Object();
    bool done = false;
    Sequence s = tweens.New_Sequence();
    s.Append(tweens.Scale_To(o, 2.0f, 0.5f)).Append_Callback([&] { done = true; });
    Frames(5);
    engine.Destroy(o);
    // 60 frames go well past the callback's place at 0.5 s, so it would have fired had the
    // sequence lived on.
    Frames(60);
    EXPECT_FALSE(done);
    EXPECT_FALSE(s.Is_Active());
}

TEST_F(Tween_Test, Delayed_Call_Fires_Once_On_Game_Time)
{
    int calls = 0;
    tweens.Delayed_Call(0.7f, [&] { ++calls; });
    // 41 frames are 0.683 s, just short of 0.7; the 42nd reaches it.
    Frames(41);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(60);
    EXPECT_EQ(calls, 1);
}
TEST_F(Tween_Test, Delayed_Calls_Wait_Out_Game_Time_Under_Every_Time_Scale)
{
    struct Case
    {
        // At scale 0.5 a frame adds only 1/120 s of game time, so 0.5 s takes 60 frames; at 0 game
        // time stands still and the call never comes due.
        float scale;
        int frame; // the 1/60 s frame on which a 0.5 s call fires; 0 for never
    };
    for (const Case& c : {Case{1.0f, 30}, Case{0.5f, 60}, Case{0.0f, 0}})
    {
        SCOPED_TRACE("scale " + std::to_string(c.scale));
        engine.Set_Time_Scale(c.scale);
        int calls = 0, fired_on = 0;
        Tween t = tweens.Delayed_Call(0.5f, [&] { ++calls; });
        for (int frame = 1; frame <= 150; ++frame)
        {
            Frames(1);
            // Keeps the first frame on which the call was seen; 0 means that it has not fired.
            if (calls && !fired_on)
                fired_on = frame;
        }
        EXPECT_EQ(fired_on, c.frame);
        EXPECT_LE(calls, 1);
        // At scale 0 the call is still pending here and refers to locals of this pass, so it must
        // be ended before they go out of scope.
        t.Kill();
    }
}

TEST_F(Tween_Test, Kill_With_Complete_Does_Nothing_Once_The_Owner_Is_Gone)
{
    Game_Object* owner = Object();
    float value = 0.0f;
    int completed = 0;
    Tween t = tweens.To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                  .Set_Owner(owner)
                  .On_Complete([&] { ++completed; });
    Frames(6);
    const float before = value;
    ASSERT_GT(before, 0.0f);
    // No frame runs between this and the kill, so Kill itself has to notice that the owner is
    // gone.
    engine.Destroy_Immediate(owner); // gone before the manager has looked at the tween again
    t.Kill(true);
    EXPECT_EQ(completed, 0) << "the completion of a dead owner's tween must not run";
    EXPECT_EQ(value, before) << "nor may it jump to its end";
    Frames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.Is_Active());
}
} // namespace
