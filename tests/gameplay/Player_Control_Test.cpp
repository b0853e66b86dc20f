/*
 * Builds by hand what the player's rules reach through the GDG globals, then checks the fever
 * meter, failures, the finish multipliers and step listeners. Tests make crushable objects on the
 * spot, call Crush, Finish_Reached or a foot's trigger directly, and read back modes, coins,
 * materials and the two counters raised by the player's callbacks. Frames are run where the meter,
 * the countdown or an effect due on a later frame is under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Walker_Fixture.h"
#include "core/Game_Elements.h"
#include "core/Settings.h"
#include "core/UI_Control.h"
#include "gameplay/Action_Words.h"
#include "gameplay/Camera_Control.h"
#include "gameplay/Confetti_Control.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Finish_Block.h"
#include "gameplay/Game_Camera_Control.h"
#include "gameplay/Game_Screen.h"
#include "gameplay/Level_Control.h"
#include "gameplay/Progress_Bar.h"
#include "gameplay/Step_Listener.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh_Renderer.h"
#include "platform/render/Particle_Effect.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

namespace
{
using Mode = Player_Control::e_Fever_Mode;

// Writes its name and the foot index into a log that several recorders can share, so one vector
// shows both who was told and in what order. Log and Pelvis are used without a null check and must
// be set before the first step.
struct Step_Recorder : Component, Step_Listener
{
    static void Reflect(Reflector&) {}
    std::vector<std::string>* Log = nullptr;
    std::string Name;
    const Game_Object* Pelvis = nullptr;
    float Pelvis_Z = 0.0f; // where the step landed her
    void Stepped(int foot_index) override
    {
        Log->push_back(Name + std::to_string(foot_index));
        // Read inside the call, because the pelvis may move on before the test gets to look at it.
        Pelvis_Z = Pelvis->Get_Transform().Position().z;
    }
};
STOMP_REGISTER_LOCAL_COMPONENT(Step_Recorder);

// The walker with what her rules reach: the game screen's fever meter, badge and words, the
// level with its crush list, the cameras, the confetti and the gold material.
class Player_Control_Test : public Walker_Fixture
{
protected:
    void SetUp() override
    {
        // Comes first because the player and game used further down are not assigned in this
        // class.
        Walker_Fixture::SetUp();
        auto* settings = engine.Create_Object("Settings")->Add_Component<Settings>();
        settings->Gold_Material = "Gold";
        GDG::Settings = settings;

        Game_Object* ui_root = engine.Create_Object("UI");
        auto* ui = ui_root->Add_Component<UI_Control>();
        GDG::UI_Control = ui;
        Game_Object* screen_root = engine.Create_Object("Game_Screen", ui_root);
        screen = screen_root->Add_Component<Game_Screen>();
        ui->Game_Screen = screen;
        Game_Object* bar_root = engine.Create_Object("Fever_Bar", screen_root);
        bar = bar_root->Add_Component<Progress_Bar>();
        bar->Progress_Fill = engine.Create_Object("Fill", bar_root)->Add_Component<Image>();
        // The bar, the badge and the words start hidden, so whatever a test finds showing was
        // switched on by the code under test.
        bar_root->Set_Active(false);
        badge = engine.Create_Object("Fever_Badge", screen_root);
        badge->Set_Active(false);
        Game_Object* words_root = engine.Create_Object("Words", screen_root);
        for (const char* w : {"WOW", "GREAT"})
            engine.Create_Object(w, words_root)->Set_Active(false);
        words = words_root->Add_Component<Action_Words>();
        screen->Fever_Progress_Bar = bar;
        screen->Fever_Mode_Indicator = badge;
        screen->Action_Words = words;

        level = engine.Create_Object("Level_Control")->Add_Component<Level_Control>();
        GDG::Level_Control = level;

        Game_Object* cameras = engine.Create_Object("Camera_Control");
        camera_control = cameras->Add_Component<Camera_Control>();
        GDG::Camera_Control = camera_control;
        rig = engine.Create_Object("Rig", cameras)->Add_Component<Game_Camera_Control>();
        camera_control->Game_Camera_Control = rig;

        Game_Object* elements = engine.Create_Object("Game_Elements");
        auto* game_elements = elements->Add_Component<Game_Elements>();
        GDG::Game_Elements = game_elements;
        confetti = engine.Create_Object("Confetti", elements)->Add_Component<Particle_Effect>();
        game_elements->Confetti_Control = elements->Add_Component<Confetti_Control>();
        game_elements->Confetti_Control->Confetti_Particles = confetti;

        // Done once the screen, level, cameras and confetti are in place, so the player can find
        // them during its initialisation.
        Init(*player);
        game->Player_Control = player;
        game->Playing = true;
        Physics_Steps(); // start-up
    }

    // Hands the player two callbacks that count completions and failures. It may be called again
    // on the same player, as the gold rush test does, and it leaves the counters as they are.
    void Init(Player_Control& p)
    {
        p.Init_Player([this] { ++completed; }, [this] { ++failed; });
    }

    // A second player for one more attempt of the same level, as a revive makes.
    Player_Control* Fresh_Player()
    {
        auto* p =
            engine.Create_Object("Player_" + std::to_string(++players))->Add_Component<Player_Control>();
        GDG::Player_Control = p;
        game->Player_Control = p;
        // Lets a test that loops over cases expect 0 or 1 each time. Coins, the character and the
        // level's list are not reset here, so such tests restore what they depend on.
        completed = failed = 0;
        Init(*p);
        return p;
    }

    // Makes a complete crushable object and enters it in the level's list. A material name on its
    // child stands for its look, so a change to gold can be read back as a string.
    Crush_Object* Crushable(std::string name, int coins = 0, bool enable_fever = false)
    {
        Game_Object* o = engine.Create_Object(std::move(name));
        // Spaces the objects one unit apart by their place in the list: the first stands at z = 2,
        // the third at z = 4.
        o->Get_Transform().Set_Position({0.0f, 0.0f, float(level->Crush_Objects.size()) + 2.0f});
        o->Add_Component<Box_Collider>();
        // Must stay the first child, since Look reads the material of child 0.
        engine.Create_Object("Body", o)->Add_Component<Mesh_Renderer>()->Materials = {"Car_Red"};
        auto* c = o->Add_Component<Crush_Object>();
        c->Coins = coins;
        c->Enable_Fever = enable_fever;
        level->Crush_Objects.emplace_back(c);
        return c;
    }
    // A crushable object that fails the step; slide and ragdoll choose what happens to her, and
    // with neither set the attempt just fails.
    Crush_Object* Failing(std::string name, bool slide = false, bool ragdoll = false)
    {
        Crush_Object* c = Crushable(std::move(name));
        c->Fail = true;
        c->Slide = slide;
        c->Ragdoll = ragdoll;
        return c;
    }
    static std::string Look(const Crush_Object* c)
    {
        return c->Object().Child(0)->Get_Component<Mesh_Renderer>()->Materials.at(0);
    }
    // Frames of 1/60 s: the player's fever meter runs on the frame time.
    void Run_Seconds(float seconds)
    {
        // Adding 0.5 before the cut to int rounds to the nearest frame, so 0.1 s gives 6 frames
        // and 9.9 s gives 594 even if the product lands slightly low.
        for (int i = 0, n = int(seconds * 60.0f + 0.5f); i < n; ++i)
            engine.Run_Frame(1.0 / 60.0);
    }
    // Counts by hierarchy, so a word left active under a switched-off container is not counted.
    int Words_Shown() const
    {
        int n = 0;
        for (auto& w : words->Words)
            n += w->Active_In_Hierarchy();
        return n;
    }
    bool Bar_Shown() const { return bar->Object().Active_Self(); }
    // Taken from the image itself, so the tests check what the bar shows as well as the player's
    // own number.
    float Bar_Fill() const { return bar->Progress_Fill->Get_Fill_Amount(); }

    // Seven quick crushes from an unlocked, empty meter.
    void Fill_The_Meter()
    {
        Crushable("Unlock", 0, true)->Crush();
        // With the unlocking crush this makes seven additions of 0.15, or 1.05, past the full mark
        // of 1. No frame runs in between, so nothing drains away.
        for (int i = 0; i < 6; ++i)
            Crushable("Car_" + std::to_string(i))->Crush();
    }

    Game_Screen* screen = nullptr;
    Progress_Bar* bar = nullptr;
    Game_Object* badge = nullptr;
    Action_Words* words = nullptr;
    Level_Control* level = nullptr;
    Camera_Control* camera_control = nullptr;
    Game_Camera_Control* rig = nullptr;
    Particle_Effect* confetti = nullptr;
    int completed = 0;
    int failed = 0;
    int players = 0;
};

//-----------------------------------------------------------------------------
// Fever
//-----------------------------------------------------------------------------

TEST_F(Player_Control_Test, A_Crush_Before_The_Meter_Is_Unlocked_Pays_And_Leaves_It_Empty)
{
    Crush_Object* car = Crushable("Car", 10);
    car->Crush();
    EXPECT_EQ(game->Coins, 10);
    EXPECT_EQ(Words_Shown(), 1);
    // The coins and the praise word don't depend on the meter; a locked meter just gains nothing
    // from the crush.
    EXPECT_EQ(player->Fever_Mode, Mode::Locked);
    EXPECT_EQ(player->Fever_Progress, 0.0f);
    EXPECT_FALSE(Bar_Shown());
    EXPECT_EQ(player->Last_Crush_Object.Get(), car);
}

TEST_F(Player_Control_Test, One_Unlocking_Crush_Shows_The_Bar_At_0_15_Which_Drains_In_1_875_Seconds)
{
    Crush_Object* hydrant = Crushable("Hydrant", 0, true);
    hydrant->Crush();
    hydrant->Crush(); // an object is crushed once
    EXPECT_EQ(player->Fever_Mode, Mode::Progress_Active);
    EXPECT_FLOAT_EQ(player->Fever_Progress, 0.15f);
    EXPECT_TRUE(Bar_Shown());
    EXPECT_FLOAT_EQ(Bar_Fill(), 0.15f);

    // At 0.08 per second, 1.8 s takes off 0.144 and leaves 0.006. The next 0.1 s passes the empty
    // point at 0.15 / 0.08 = 1.875 s.
    Run_Seconds(1.8f);
    EXPECT_EQ(player->Fever_Mode, Mode::Progress_Active);
    EXPECT_NEAR(Bar_Fill(), 0.15f - 0.08f * 1.8f, 1e-4f);
    Run_Seconds(0.1f);
    EXPECT_EQ(player->Fever_Mode, Mode::Idle) << "drained, the meter waits unlocked";
    EXPECT_FALSE(Bar_Shown());
    EXPECT_EQ(Bar_Fill(), 0.0f);

    // Not playing: the meter stands still.
    Crushable("Bench")->Crush();
    game->Playing = false;
    Run_Seconds(1.0f);
    // The bench has no unlocking flag, yet it raised the drained meter to 0.15, which shows that
    // Idle is still unlocked. A second of play would have left 0.07.
    EXPECT_FLOAT_EQ(player->Fever_Progress, 0.15f);
}

TEST_F(Player_Control_Test, The_Seventh_Quick_Crush_Starts_A_Ten_Second_Fever_Paying_Five_More_Per_Crush)
{
    Game_Object* burst = engine.Create_Object("Gold_Burst");
    burst->Set_Active(false); // stands in for the template
    player->Fever_Gold_Particles = burst;
    Game_Object* rain = engine.Create_Object("Gold_Rain");
    rain->Set_Active(false);
    player->Gold_Rain_Particles = rain;

    Crushable("Unlock", 0, true)->Crush();
    // The unlocking crush and these five add 6 × 0.15 = 0.9, one crush short of a full meter.
    for (int i = 0; i < 5; ++i)
        Crushable("Car_" + std::to_string(i))->Crush();
    EXPECT_EQ(player->Fever_Mode, Mode::Progress_Active) << "six crushes fill 0.9";
    Crush_Object* seventh = Crushable("Car_5");
    seventh->Crush();
    EXPECT_EQ(player->Fever_Mode, Mode::Fever_Active);
    // Gold reaches objects through the level's list, so even the one already crushed to start the
    // fever changes its look.
    EXPECT_EQ(Look(seventh), "Gold");
    EXPECT_TRUE(badge->Active_Self());
    EXPECT_TRUE(rain->Active_Self());
    EXPECT_FALSE(Bar_Shown());
    EXPECT_FALSE(words->Object().Active_Self()) << "no praise words during the fever";

    const int coins = game->Coins;
    Crush_Object* bus = Crushable("Bus", 20);
    Game_Object* plus = engine.Create_Object("Plus1_Particule", &bus->Object());
    auto* plus_effect = plus->Add_Component<Particle_Effect>();
    bus->Crush();
    EXPECT_EQ(game->Coins - coins, 25);
    // Read without a baseline: the crushes before the bus, the seventh included, must have added
    // nothing. The bus brings its own 20 and the bonus of 5.
    EXPECT_EQ(game->Current_Level_Coins, 25);
    EXPECT_FLOAT_EQ(plus_effect->Emission_Rate, 2.0f);
    int bursts = 0;
    // Copies of the burst are looked for among the scene's roots, leaving out the template, which
    // has the same name. No frame has run since the seventh crush, so a count of one also tells
    // that the crush starting the fever made no burst of its own.
    for (size_t i = 0; i < engine.Main_Scene()->Root_Count(); ++i)
        if (Game_Object* o = engine.Main_Scene()->Root(i); o != burst && o->Name() == "Gold_Burst")
        {
            ++bursts;
            EXPECT_EQ(o->Get_Transform().Position(), bus->Get_Transform().Position());
        }
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(Words_Shown(), 0);

    // The two runs put the end between 9.9 s and 10.1 s, leaving room for rounding in the summed
    // frame times.
    Run_Seconds(9.9f);
    EXPECT_EQ(player->Fever_Mode, Mode::Fever_Active);
    Run_Seconds(0.2f);
    EXPECT_EQ(player->Fever_Mode, Mode::Locked) << "after a fever the meter needs unlocking again";
    EXPECT_EQ(player->Fever_Progress, 0.0f);
    // The countdown is back at its full ten seconds, ready for the next fever.
    EXPECT_FLOAT_EQ(player->Fever_Countdown, 10.0f);
    EXPECT_EQ(Look(seventh), "Car_Red");
    EXPECT_FALSE(badge->Active_Self());
    EXPECT_FALSE(rain->Active_Self());
    EXPECT_TRUE(words->Object().Active_Self());
    // Words work again after the fever, but the crush adds nothing to the meter, because Locked
    // needs an object with the unlocking flag.
    Crushable("Kiosk")->Crush();
    EXPECT_EQ(Words_Shown(), 1);
    EXPECT_EQ(player->Fever_Progress, 0.0f);
}

TEST_F(Player_Control_Test, Unlocking_During_A_Fever_Feeds_The_Still_Full_Meter_And_Starts_Again)
{
    Fill_The_Meter();
    ASSERT_EQ(player->Fever_Mode, Mode::Fever_Active);
    Run_Seconds(4.0f);
    // The crush unlocks the meter and feeds it in one go. As the meter is still full, the same
    // call starts the fever again, so Progress_Active is not seen from outside.
    Crushable("Unlock_Again", 0, true)->Crush();
    EXPECT_EQ(player->Fever_Mode, Mode::Fever_Active);
    // Ten seconds less the four already run; a restart that refilled the countdown would read 10
    // here.
    EXPECT_NEAR(player->Fever_Countdown, 6.0f, 0.05f) << "the countdown is not reset";
}

TEST_F(Player_Control_Test, A_Gold_Rush_Level_Runs_Its_Fever_From_The_Start_To_The_End)
{
    Player_Control* rush = Fresh_Player();
    rush->isGoldRushLevel = true;
    Crush_Object* car = Crushable("Car", 10);
    // Fresh_Player has already initialised this player without the flag. The second call sees the
    // flag set and the car in the list, so the fever starts and the car turns gold.
    Init(*rush);
    EXPECT_EQ(rush->Fever_Mode, Mode::Fever_Active);
    EXPECT_EQ(Look(car), "Gold");
    // Three times the length of an ordinary fever.
    Run_Seconds(30.0f);
    EXPECT_EQ(rush->Fever_Mode, Mode::Fever_Active) << "never ends by time";
    car->Crush();
    EXPECT_EQ(game->Coins, 15);

    // Unlocking the meter fills it from its empty start; the gold look stays.
    Crushable("Unlock", 0, true)->Crush();
    EXPECT_EQ(rush->Fever_Mode, Mode::Progress_Active);
    EXPECT_FLOAT_EQ(rush->Fever_Progress, 0.15f);
    EXPECT_EQ(Look(car), "Gold");

    // The mode is Progress_Active by now, yet finishing still has to lock the meter and give the
    // car its own material back.
    rush->Finish_Reached(2, true);
    EXPECT_EQ(rush->Fever_Mode, Mode::Locked);
    EXPECT_EQ(Look(car), "Car_Red");
}

//-----------------------------------------------------------------------------
// Failures
//-----------------------------------------------------------------------------

TEST_F(Player_Control_Test, A_Failing_Object_Slides_Fells_Or_Just_Fails_The_Step)
{
    // One row per outcome: the object's two flags, then the foot state and the ragdoll state
    // expected right after the crush.
    struct Case
    {
        const char* what;
        bool slide, ragdoll;
        Character_Control::e_Foot_State state;
        bool fallen;
    } cases[] = {
        {"slide", true, false, Character_Control::e_Foot_State::Fail_Slide, false},
        {"ragdoll", false, true, Character_Control::e_Foot_State::Wait, true},
        {"neither", false, false, Character_Control::e_Foot_State::Wait, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All the cases share one character, so the fall and the failed foot state of the case
        // before must be undone, or they would pass for results of this one.
        character->Disable_Ragdoll();
        character->Foot_State = Character_Control::e_Foot_State::Wait;
        Player_Control* p = Fresh_Player();
        p->Character_Control = character;
        character->Init(p);
        // Cleared so that the 0.2 read below can come only from this case's failure.
        camera_control->shakeDuration = 0.0f;
        Crush_Object* sign = Failing(std::string("Sign_") + c.what, c.slide, c.ragdoll);
        sign->Crush();
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(p->Failed_On.Get(), sign);
        EXPECT_EQ(character->Foot_State, c.state);
        EXPECT_EQ(character->Ragdoll, c.fallen);
        EXPECT_FLOAT_EQ(camera_control->shakeDuration, 0.2f);
        EXPECT_EQ(sign->Object().Parent(), nullptr) << "rides along only from a later frame";
        engine.Run_Frame(1.0 / 60.0);
        // A sliding object is attached to the foot that stepped on it; in the other two cases it
        // stays a root of the scene.
        EXPECT_EQ(sign->Object().Parent(), c.slide ? character->Selected_Foot() : nullptr);
    }
}

TEST_F(Player_Control_Test, In_A_Fever_A_Failing_Object_Is_Smashed_Out_Of_The_Way)
{
    Fill_The_Meter();
    Crush_Object* barrier = Failing("Barrier", false, true);
    // Outlives the object it points to: it tests false once the object is destroyed, where the raw
    // barrier pointer could no longer be used.
    Ref<Game_Object> barrier_object(&barrier->Object());
    barrier->Crush();
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(character->Ragdoll);
    EXPECT_EQ(player->Fever_Mode, Mode::Fever_Active);
    // The object is checked after a frame has run, to give its destruction time to take effect.
    engine.Run_Frame(1.0 / 60.0);
    EXPECT_FALSE(barrier_object) << "destroyed";
}

//-----------------------------------------------------------------------------
// Finish line
//-----------------------------------------------------------------------------

TEST_F(Player_Control_Test, The_Finish_Multiplies_The_Level_Coins_Once)
{
    struct Touch
    {
        int multiply; // 0: a failing object instead of a block
        bool finish_now;
    };
    // Each row starts from 40 level coins. A later block replaces the multiplier instead of adding
    // to it: x3 then x5 gives 40 × 5 = 200, not 600. A block that doesn't end the level pays
    // nothing by itself, so the row with a lone x3 stays at 40.
    struct Case
    {
        const char* what;
        std::vector<Touch> touches;
        int level_coins;
        bool completes;
        bool fails;
    } cases[] = {
        {"x3 ending", {{3, true}}, 120, true, false},
        {"x3 then x5 ending", {{3, false}, {5, true}}, 200, true, false},
        {"x3 then a failing object", {{3, false}, {0, false}}, 120, true, false},
        {"x3 then two failing objects", {{3, false}, {0, false}, {0, false}}, 120, true, false},
        {"blocks and obstacles after the end", {{3, true}, {5, true}, {0, false}}, 120, true, false},
        {"x3 not ending", {{3, false}}, 40, false, false},
        // A foot sliding on after a failure may still meet the line or another obstacle.
        {"failed, then the line", {{0, false}, {5, true}, {0, false}}, 40, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Player_Control* p = Fresh_Player();
        // Coins survive from one player to the next, so both amounts are set again for each case.
        game->Coins = 100;
        game->Current_Level_Coins = 40;
        int n = 0;
        for (const Touch& t : c.touches)
        {
            // After a multiplier has been reached, a failing object completes the level with that
            // multiplier; before that, it fails the attempt. The counter keeps the names of
            // several failing objects apart.
            if (t.multiply == 0)
                Failing(std::string(c.what) + std::to_string(n++))->Crush();
            else
                p->Finish_Reached(t.multiply, t.finish_now);
        }
        EXPECT_EQ(game->Current_Level_Coins, c.level_coins);
        // The wallet already holds the 40, so it receives just the increase: for x3, 100 + 120 -
        // 40 = 180.
        EXPECT_EQ(game->Coins, 100 + c.level_coins - 40);
        EXPECT_EQ(completed, c.completes ? 1 : 0);
        EXPECT_EQ(failed, c.fails ? 1 : 0);
        EXPECT_EQ(p->Finished, c.completes);
    }
    EXPECT_TRUE(confetti->Is_Playing());
}

TEST_F(Player_Control_Test, A_Foot_On_The_Line_Reaches_The_Nearest_Active_Block_Of_The_Level)
{
    Game_Object* line = engine.Create_Object("Finish_Line", &level->Object());
    // Builds one block under the level's finish line; ends says whether stepping on it completes
    // the level.
    auto block = [&](int multiply, float z, bool ends)
    {
        Game_Object* o = engine.Create_Object("x" + std::to_string(multiply), line);
        o->Get_Transform().Set_Position({0.0f, 0.0f, z});
        o->Add_Component<Box_Collider>();
        auto* b = o->Add_Component<Finish_Block>();
        b->Multiply = multiply;
        b->Finish_On_Step = ends;
        return b;
    };
    Finish_Block* x2 = block(2, 10.0f, false);
    block(3, 10.6f, false);
    // Placed exactly where the foot will be, so it would win on distance if inactive blocks were
    // counted. With it left out, x3 at 10.6 is 0.1 away and x2 at 10.0 is 0.5 away.
    Finish_Block* x10 = block(10, 10.5f, true);
    x10->Object().Set_Active(false); // not part of this level's line
    Finish_Block* x5 = block(5, 11.2f, true);
    game->Current_Level_Coins = 40;
    auto* foot = right->Get_Component<Foot_Trigger>();

    // Touching x2 with the foot nearer x3: x3's multiplier, x2's "does not end".
    right->Get_Transform().Set_Position({0.0f, 0.06f, 10.5f});
    // The trigger is called by hand, so the block touched and the position of the foot can be
    // chosen independently.
    foot->On_Trigger_Enter(*x2->Get_Component<Box_Collider>());
    EXPECT_EQ(player->Multiply_Amount, 3);
    EXPECT_TRUE(player->Multiplier_Reached);
    EXPECT_EQ(completed, 0);

    right->Get_Transform().Set_Position({0.0f, 0.06f, 11.2f});
    foot->On_Trigger_Enter(*x5->Get_Component<Box_Collider>());
    EXPECT_EQ(completed, 1);
    // The x5 takes the place of the x3 reached before, and the 40 coins are multiplied once, at
    // the end: 40 × 5 = 200.
    EXPECT_EQ(game->Current_Level_Coins, 200);
}

//-----------------------------------------------------------------------------
// Steps
//-----------------------------------------------------------------------------

TEST_F(Player_Control_Test, Steps_Reach_Each_Listener_Once_In_Order_And_Count_The_Depth_Walked)
{
    std::vector<std::string> heard;
    Step_Recorder& a = *engine.Create_Object("Splash_A")->Add_Component<Step_Recorder>();
    Step_Recorder& b = *engine.Create_Object("Splash_B")->Add_Component<Step_Recorder>();
    a.Log = b.Log = &heard;
    a.Name = "a";
    b.Name = "b";
    a.Pelvis = b.Pelvis = pelvis;
    player->Add_Step_Listener(&a);
    player->Add_Step_Listener(&b);
    // Adding the same listener again must have no effect; otherwise the log below would hold "a1"
    // twice.
    player->Add_Step_Listener(&a);

    Take_Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1"}));
    // Uses the depth caught during the step, the moment at which the player measured its own
    // distance.
    const float walked = a.Pelvis_Z - player->Pelvis_Start_Z;
    EXPECT_GT(walked, 0.1f);
    EXPECT_FLOAT_EQ(player->Last_Walk_Distance, walked);

    player->Remove_Step_Listener(&a);
    // Puts the pelvis 0.5 behind where the step left it. The distance is the present depth less
    // the start depth, so it has to shrink by 0.5 and not grow.
    pelvis->Get_Transform().Set_Position(Vec3(0.0f, 0.9f, player->Pelvis_Start_Z + walked - 0.5f));
    player->Stepped(0);
    EXPECT_EQ(heard.back(), "b0");
    // The entries are a1, b1 and b0: once removed, the first listener hears nothing more.
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_NEAR(player->Last_Walk_Distance, walked - 0.5f, 1e-5f) << "walking back counts back";
}
} // namespace
