/*
 * Builds the game's real templates on an engine set up as the game sets it up, then checks their
 * wiring and drives the player through walking, crushing and falling. The fixture places templates
 * by name, moves time on in frames of one fixed step, and counts "step" events as the sign that a
 * foot has landed. The player goes through her own helper, which fills the GDG registry and
 * initialises her character before a test moves her. The current content settings live outside the
 * fixture, so teardown replaces them with defaults.
 */
#include <gtest/gtest.h>

#include "Game_Content_Engine.h"

#include <set>
#include <string>
#include <string_view>

#include "core/GDG.h"
#include "core/Game_Events.h"
#include "gameplay/Character_Control.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Finish_Block.h"
#include "gameplay/Foot_Trigger.h"
#include "gameplay/Level_Finish_Configurator.h"
#include "gameplay/Player_Control.h"
#include "gameplay/Ticket_Object.h"
#include "platform/ik/Fabrik_Solver.h"
#include "platform/physics/Box_Collider.h"
#include "platform/physics/Character_Joint.h"
#include "platform/physics/Physics_World.h"
#include "platform/physics/Rigid_Body.h"
#include "platform/render/Animation_Controller.h"
#include "platform/scene/Content_Settings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

namespace
{
// The game's own templates, on an engine set up as the program sets it up.
class Prefabs_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(Set_Up_As_The_Game(engine, error)) << error;
        // The comparison adds 1 for a "step" event and 0 for other events. The lambda holds this,
        // so TearDown must cancel it before the fixture goes away.
        step_listener = Game_Events::Subscribe([this](std::string_view e) { steps += e == "step"; });
    }
    void TearDown() override
    {
        step_listener.Cancel();
        // The current settings are shared by the whole process; without this, the layers set up
        // here would still be in force for the next test.
        Content_Settings::Set_Current(Content_Settings{});
    }

    // Gives an unparented copy of the template. An unknown name records a failure with the
    // engine's error text and returns nullptr, because a fatal assertion cannot be used in a
    // function that returns a value; callers must therefore check the result.
    Game_Object* Place(const std::string& prefab, Vec3 position = {})
    {
        std::string error;
        Game_Object* t = engine.Get_Prefab(prefab, &error);
        EXPECT_NE(t, nullptr) << error;
        if (!t)
            return nullptr;
        return engine.Instantiate(*t, position, Quat{}, nullptr);
    }
    // Publishes the Player_Control in the registry and then calls Init by hand, so the character
    // is ready before the first frame. Returns nullptr when the template cannot be found.
    Character_Control* Place_Player()
    {
        Game_Object* player = Place("Player");
        if (!player)
            return nullptr;
        auto* pc = player->Get_Component<Player_Control>();
        GDG::Player_Control = pc;
        auto* cc = pc->Character_Control.Get();
        cc->Init(pc);
        return cc;
    }
    void Ground()
    {
        Game_Object* ground = engine.Create_Object("Ground");
        // With a height of 1 and its centre at -0.5, the top face lies at y = 0. The length of 40
        // around z = 5 covers z from -15 to 25, which leaves room for the walk.
        ground->Get_Transform().Set_Position({0.0f, -0.5f, 5.0f});
        ground->Add_Component<Box_Collider>()->Size = {10.0f, 1.0f, 40.0f};
    }
    void Run_Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.Run_Frame(engine.Fixed_Delta_Time());
    }
    void Walk_Step(Character_Control& cc, float hold = 1.6f)
    {
        cc.On_Pointer_Down({});
        // The cast drops a fraction of a step, so the hold can be shorter than asked by less than
        // one step.
        Run_Steps(static_cast<int>(hold / engine.Fixed_Delta_Time()));
        cc.On_Pointer_Up({});
        // The release only starts lowering the foot; these frames give it time to land before the
        // caller looks.
        Run_Steps(30);
    }
    static Vec3 Pos(const Game_Object* o) { return o->Get_Transform().Position(); }

    Engine engine;
    int steps = 0;
    Subscription step_listener;
};

TEST_F(Prefabs_Test, The_Player_Template_Is_Wired_Foot_By_Foot)
{
    Character_Control* cc = Place_Player();
    ASSERT_NE(cc, nullptr);
    Game_Object& player = cc->Object();
    ASSERT_EQ(cc->Foot_List.size(), 2u);
    const char* names[] = {"L_Foot", "R_Foot"};
    for (int i = 0; i < 2; ++i)
    {
        Game_Object* foot = cc->Foot_List[size_t(i)].Get();
        ASSERT_NE(foot, nullptr);
        EXPECT_EQ(foot->Name(), names[i]);
        EXPECT_TRUE(foot->Is_Descendant_Of(&player));
        auto* trigger = foot->Get_Component<Foot_Trigger>();
        ASSERT_NE(trigger, nullptr);
        ASSERT_TRUE(trigger->Trigger);
        EXPECT_TRUE(trigger->Trigger->Is_Trigger);
        // The reference must lead to the collider on this very foot, not to the other foot's or to
        // one left behind in the template.
        EXPECT_EQ(&trigger->Trigger->Object(), foot);
        EXPECT_EQ(foot->Layer(), Content_Settings::Current().Layer_Index("Foot"));
    }
    EXPECT_EQ(cc->Foot_Triggers.size(), 2u);
    ASSERT_TRUE(cc->Pelvis);
    auto* pelvis_body = cc->Pelvis->Get_Component<Rigid_Body>();
    ASSERT_NE(pelvis_body, nullptr);
    EXPECT_TRUE(pelvis_body->Is_Kinematic);
    auto* pc = player.Get_Component<Player_Control>();
    EXPECT_EQ(pc->Camera_Target.Get(), cc->Camera_Target.Get());
    EXPECT_EQ(pc->Camera_Target->Name(), "Camera_Target");

    // One solver per leg, from under the pelvis to its own foot.
    std::set<Game_Object*> targets;
    for (Fabrik_Solver* s : cc->Pelvis->Get_Components_In_Children<Fabrik_Solver>(true))
    {
        ASSERT_GE(s->Joints.size(), 3u);
        EXPECT_TRUE(s->Joints.front()->Is_Descendant_Of(cc->Pelvis.Get()));
        targets.insert(s->Target.Get());
    }
    // Comparing sets catches two solvers that share a foot: left and left would collapse to one
    // entry and differ from the expected pair.
    EXPECT_EQ(targets, (std::set<Game_Object*>{cc->Foot_List[0].Get(), cc->Foot_List[1].Get()}));

    // Every ragdoll part hangs, joint by joint, from the pelvis: she falls as one body.
    std::set<Rigid_Body*> bodies;
    for (auto& b : cc->Ragdoll_Bodies)
    {
        ASSERT_TRUE(b);
        EXPECT_TRUE(b->Is_Kinematic);
        bodies.insert(b.Get());
    }
    EXPECT_TRUE(bodies.count(pelvis_body));
    for (Rigid_Body* b : bodies)
    {
        Rigid_Body* at = b;
        // Follows the joints upwards from each body. The limit of ten hops ends the loop if joints
        // form a ring, and the check after it then fails because the pelvis was not reached.
        for (int hops = 0; at != pelvis_body && hops < 10; ++hops)
        {
            auto* joint = at->Get_Component<Character_Joint>();
            ASSERT_NE(joint, nullptr) << at->Object().Name();
            at = joint->Connected_Body.Get();
            // A joint connected to nothing, or to a body outside the ragdoll list, stops the test
            // here, before the next hop would use that pointer.
            ASSERT_TRUE(bodies.count(at)) << b->Object().Name();
        }
        EXPECT_EQ(at, pelvis_body);
    }
}

TEST_F(Prefabs_Test, The_Player_Walks_With_Her_Legs_On_Her_Feet_And_Falls_In_One_Piece)
{
    Ground();
    Character_Control* cc = Place_Player();
    ASSERT_NE(cc, nullptr);
    for (int i = 0; i < 3; ++i)
        Walk_Step(*cc);
    EXPECT_EQ(steps, 3);
    EXPECT_GT(Pos(cc->Pelvis.Get()).z, 1.5f);
    for (Fabrik_Solver* s : cc->Pelvis->Get_Components_In_Children<Fabrik_Solver>(true))
        EXPECT_LT(Vec3::Distance(Pos(s->Joints.back().Get()), Pos(s->Target.Get())), 0.05f)
            << s->Object().Name();

    Game_Object* head = cc->Object().Find_Child("Pelvis/Torso/Head");
    ASSERT_NE(head, nullptr);
    // Measured while she still stands; finding nearly the same distance after the fall shows that
    // the joints kept head and pelvis together.
    const float neck = Vec3::Distance(Pos(head), Pos(cc->Pelvis.Get()));
    cc->Enable_Ragdoll();
    Run_Steps(150);
    EXPECT_LT(Pos(cc->Pelvis.Get()).y, 0.5f); // down on the ground
    EXPECT_GT(Pos(cc->Pelvis.Get()).y, -0.1f);
    EXPECT_NEAR(Vec3::Distance(Pos(head), Pos(cc->Pelvis.Get())), neck, 0.1f);
    EXPECT_EQ(steps, 3);
}

TEST_F(Prefabs_Test, The_Player_Crushes_A_Car_Template_She_Lands_On)
{
    Character_Control* cc = Place_Player();
    ASSERT_NE(cc, nullptr);
    // The player starts at the origin and walks along z, so a car one unit ahead lies where a
    // single step should land.
    Game_Object* car = Place("Car", {0.0f, 0.0f, 1.0f});
    ASSERT_NE(car, nullptr);
    Walk_Step(*cc);
    EXPECT_TRUE(car->Get_Component<Crush_Object>()->Crushed);
}

TEST_F(Prefabs_Test, Level_Templates_Are_What_Their_Names_Say)
{
    const int crush_layer = Content_Settings::Current().Layer_Index("Crush_Object");
    struct Case
    {
        const char* prefab;
        bool fail, slide, ragdoll, below_ground;
    } cases[] = {
        {"Car", false, false, false, false},         {"Taxi", false, false, false, false},
        {"Bus", false, false, false, false},         {"House", false, false, false, false},
        {"Street_Sign", false, false, false, false}, {"Bench", false, false, false, false},
        {"Kiosk", false, false, false, false},       {"Oil_Slick", true, true, false, false},
        {"Power_Pylon", true, false, true, false},   {"Manhole", true, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.prefab);
        Game_Object* root = Place(c.prefab);
        ASSERT_NE(root, nullptr);
        // The component may sit on a child of the template, so the position, layer and collider
        // checks below use the object that holds it and not the root.
        auto* crush = root->Get_Component_In_Children<Crush_Object>();
        ASSERT_NE(crush, nullptr);
        Game_Object* o = &crush->Object();
        EXPECT_EQ(crush->Fail, c.fail);
        EXPECT_EQ(crush->Slide, c.slide);
        EXPECT_EQ(crush->Ragdoll, c.ragdoll);
        // Both directions are tested: the manhole must lie lower than -0.05, and the other rows
        // must not.
        EXPECT_EQ(Pos(o).y < -0.05f, c.below_ground);
        auto* volume = o->Get_Component<Box_Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_FALSE(volume->Is_Trigger);
        // A foot standing on the ground must reach into it.
        EXPECT_GT(volume->Bounds().Max.y, 0.04f);
        EXPECT_EQ(o->Layer(), crush_layer);
        if (!c.fail)
        {
            EXPECT_GT(crush->Coins, 0);
            EXPECT_FALSE(crush->All_Models.empty());
            // One of the two lists is enough; this fails only when both are empty.
            EXPECT_FALSE(crush->Show_Objects.empty() && crush->Crush_Models.empty());
        }
    }

    Game_Object* ticket = Place("Ticket");
    ASSERT_NE(ticket, nullptr);
    EXPECT_NE(ticket->Get_Component<Ticket_Object>(), nullptr);
    EXPECT_EQ(ticket->Layer(), crush_layer);
}

TEST_F(Prefabs_Test, The_Finish_Offers_Multipliers_One_To_Five_In_Walking_Order)
{
    Game_Object* finish = Place("Finish", {0.0f, 0.0f, 20.0f});
    ASSERT_NE(finish, nullptr);
    auto* config = finish->Get_Component<Level_Finish_Configurator>();
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->Finish_Sets.size(), 2u);
    Run_Steps(1);
    EXPECT_TRUE(config->Finish_Sets[0]->Active_Self());
    EXPECT_FALSE(config->Finish_Sets[1]->Active_Self());

    for (auto& set : config->Finish_Sets)
    {
        SCOPED_TRACE(set->Name());
        // The second set is inactive at this point, so the search has to include inactive objects
        // to find its five blocks.
        auto blocks = set->Get_Components_In_Children<Finish_Block>(true);
        ASSERT_EQ(blocks.size(), 5u);
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            EXPECT_EQ(blocks[i]->Multiply, int(i) + 1);
            EXPECT_TRUE(blocks[i]->Finish_On_Step);
            if (i > 0)
            {
                EXPECT_GT(Pos(&blocks[i]->Object()).z, Pos(&blocks[i - 1]->Object()).z);
            }
        }
    }
    // The moving line travels until a block is reached, then stops where it is.
    config->Activate_Finish_Type(1);
    Run_Steps(30);
    // This search skips inactive objects, so finding five blocks also shows that the second set
    // has been switched on.
    auto moving = config->Finish_Sets[1]->Get_Components_In_Children<Finish_Block>(false);
    ASSERT_EQ(moving.size(), 5u);
    ASSERT_TRUE(moving[2]->Moving_Animator);
    // Taken before the block is stepped on; thirty more frames must then leave it unchanged.
    const float z = Pos(&moving[2]->Object()).z;
    moving[2]->Stepped_On();
    EXPECT_FALSE(moving[2]->Moving_Animator->Enabled());
    Run_Steps(30);
    EXPECT_FLOAT_EQ(Pos(&moving[2]->Object()).z, z);
}
} // namespace
