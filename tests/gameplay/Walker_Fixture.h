#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "core/GDG.h"
#include "core/Game_Events.h"
#include "core/Main_Game_Control.h"
#include "gameplay/Character_Control.h"
#include "gameplay/Foot_Trigger.h"
#include "gameplay/Player_Control.h"
#include "platform/ik/Fabrik_Solver.h"
#include "platform/physics/Box_Collider.h"
#include "platform/physics/Physics_World.h"
#include "platform/physics/Rigid_Body.h"
#include "platform/physics/Sphere_Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Log.h"
#include "progression/Game_Control.h"

// A walker built in code as the player template lays it out: a kinematic pelvis with a leg
// solver, two kinematic feet with trigger volumes, the camera target, and the registry entries
// the character and the level objects reach (root control, wallet, player).
class Walker_Fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine.Set_Fixed_Delta_Time(0.02f);
        // A level piece without the rest of the game: the flow's complaints are expected.
        Log::Set_Quiet(true);
        // The root control fills the registry on creation; the rest is set after it.
        engine.Create_Object("Main_Game_Control")->Add_Component<Main_Game_Control>();
        game = engine.Create_Object("Game_Control")->Add_Component<Game_Control>();
        GDG::Game_Control = game;

        root = engine.Create_Object("Player");
        pelvis = engine.Create_Object("Pelvis", root);
        pelvis->Get_Transform().Set_Position({0.0f, 0.92f, 0.0f});
        pelvis_body = pelvis->Add_Component<Rigid_Body>();
        pelvis_body->Is_Kinematic = true;
        pelvis->Add_Component<Sphere_Collider>()->Radius = 0.15f;
        Game_Object* thigh = engine.Create_Object("L_Thigh", pelvis);
        thigh->Get_Transform().Set_Position({-0.08f, 0.9f, 0.0f});
        Game_Object* knee = engine.Create_Object("L_Knee", thigh);
        knee->Get_Transform().Set_Position({-0.08f, 0.47f, 0.05f});
        Game_Object* ankle = engine.Create_Object("L_Ankle", knee);
        // A leg long enough to stand on: the template's legs reach the ground in any shoes.
        ankle->Get_Transform().Set_Position({-0.08f, 0.0f, 0.0f});

        left = Make_Foot("L_Foot", -0.08f);
        right = Make_Foot("R_Foot", 0.08f);
        camera_target = engine.Create_Object("Camera_Target", root);

        solver = thigh->Add_Component<Fabrik_Solver>();
        solver->Joints = {thigh, knee, ankle};
        solver->Target = left;

        player = root->Add_Component<Player_Control>();
        character = root->Add_Component<Character_Control>();
        character->Foot_List = {left, right};
        character->Pelvis = pelvis;
        character->Ragdoll_Bodies = {pelvis_body};
        character->Camera_Target = camera_target;
        player->Character_Control = character;
        player->Camera_Target = camera_target;
        GDG::Player_Control = player;
        character->Init(player);

        step_listener = Game_Events::Subscribe(
            [this](std::string_view e)
            {
                if (e == "step")
                    ++steps;
            });
    }

    void TearDown() override
    {
        step_listener.Cancel();
        Log::Set_Quiet(false);
    }

    Game_Object* Make_Foot(const char* name, float x)
    {
        Game_Object* foot = engine.Create_Object(name, root);
        foot->Get_Transform().Set_Position({x, 0.06f, 0.0f});
        foot->Add_Component<Rigid_Body>()->Is_Kinematic = true;
        auto* volume = foot->Add_Component<Box_Collider>();
        volume->Is_Trigger = true;
        volume->Size = {0.1f, 0.06f, 0.2f};
        foot->Add_Component<Foot_Trigger>()->Trigger = volume;
        return foot;
    }

    // One frame carrying exactly one physics step.
    void Physics_Steps(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            engine.Run_Frame(engine.Fixed_Delta_Time());
    }
    void Hold_For(float seconds)
    {
        character->On_Pointer_Down({});
        Physics_Steps(static_cast<int>(seconds / engine.Fixed_Delta_Time() + 0.5f));
    }
    // Releases and runs until the lowered foot has landed.
    void Release_And_Land()
    {
        character->On_Pointer_Up({});
        for (int i = 0; i < 200 && character->Foot_State == Character_Control::e_Foot_State::Move_Downwarn;
             ++i)
            Physics_Steps();
    }
    void Take_Step(float hold_seconds = 1.6f)
    {
        Hold_For(hold_seconds);
        Release_And_Land();
    }

    // Ground under the walk and the layers a level has, for what probes below the feet (which
    // never meet the giant herself).
    void Add_Ground()
    {
        Physics_World::Of(engine).Set_Layer_Names({"Default", "Foot", "Crush_Object", "Ragdoll"});
        pelvis->Set_Layer(3);
        Game_Object* ground = engine.Create_Object("Ground");
        ground->Get_Transform().Set_Position({0.0f, -0.5f, 5.0f});
        ground->Add_Component<Box_Collider>()->Size = {10.0f, 1.0f, 40.0f};
    }

    static Vec3 Pos(const Game_Object* o) { return o->Get_Transform().Position(); }
    bool Trigger_Live(const Game_Object* foot) const
    {
        return foot->Get_Component<Box_Collider>()->Enabled();
    }

    Engine engine;
    Game_Control* game = nullptr;
    Game_Object* root = nullptr;
    Game_Object* pelvis = nullptr;
    Rigid_Body* pelvis_body = nullptr;
    Game_Object* left = nullptr;
    Game_Object* right = nullptr;
    Game_Object* camera_target = nullptr;
    Fabrik_Solver* solver = nullptr;
    Player_Control* player = nullptr;
    Character_Control* character = nullptr;
    int steps = 0;
    Subscription step_listener;
};
