#pragma once

// The real game, started and past its loader (so the daily missions are initialised), with a
// way to add missions of a test's own beside the authored ones.

#include <string>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "missions/Big_Reward_Control.h"
#include "missions/Daily_Mission.h"
#include "missions/Daily_Mission_Control.h"
#include "missions/Daily_Mission_Popup.h"
#include "platform/external/Services.h"
#include "platform/external/Stand_In_Ad_Service.h"
#include "platform/external/Stand_In_Analytics_Service.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "progression/Game_Control.h"
#include "support/Main_Scene_Fixture.h"

class Mission_Fixture : public Main_Scene_Fixture
{
protected:
    using Kind = Daily_Mission::e_Objective_Type;
    using State = Daily_Mission::e_Mission_State;
    using Reward = Daily_Mission::e_Reward_Type;

    void SetUp() override
    {
        Main_Scene_Fixture::SetUp();
        Start_Game();
        Start_Missions();
    }

    // Runs the loader, which initialises the missions, and a little more.
    void Start_Missions()
    {
        ASSERT_TRUE(Run_Until("section:Game_Section", 5.0));
        control = GDG::Daily_Mission_Control.Get();
        ASSERT_NE(control, nullptr);
        big = control->Big_Reward_Control.Get();
        game = GDG::Game_Control.Get();
    }

    // A mission of the test's own, in the main scene, not yet started.
    Daily_Mission* Make_Mission(const std::string& name, Kind kind)
    {
        Engine& engine = Get_Engine();
        if (!test_root)
            test_root = engine.Create_Object("Test_Missions", nullptr, engine.Main_Scene());
        Daily_Mission* mission = engine.Create_Object(name, test_root)->Add_Component<Daily_Mission>();
        mission->Objective_Type = kind;
        return mission;
    }

    // Design events whose text starts with prefix, since the test began.
    int Design_Events(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& e : Services::Stand_In_Analytics().Events())
            n += e.Name.rfind(prefix, 0) == 0;
        return n;
    }

    Daily_Mission_Control* control = nullptr;
    Big_Reward_Control* big = nullptr;
    Game_Control* game = nullptr;
    Game_Object* test_root = nullptr;
};
