/*
 * Checks how the rendering camera glides to a placement, locks onto it, shakes and keeps clear of
 * solid props, and how the follow rig trails its target. The placements are disabled cameras
 * parented to the rig, so moving the rig moves the poses the camera aims for. Two clocks are in
 * use: Steps calls the camera's Late_Physics_Update directly, while Frames runs whole engine
 * frames for the rig and the banner. A test has to advance the one that drives what it checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GDG.h"
#include "core/UI_Control.h"
#include "gameplay/Camera_Control.h"
#include "gameplay/Camera_Solid.h"
#include "gameplay/Game_Camera_Control.h"
#include "gameplay/Player_Control.h"
#include "platform/physics/Box_Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"
#include "platform/util/Log.h"
#include "services/Flying_Banner_Control.h"

namespace
{
// The rendering camera, three placements on a follow rig and a home placement, as the main
// scene lays them out, with the banner that Cam_01 brings in.
class Camera_Control_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The step counts in the tests rest on this value: a 0.2 s shake is ten steps.
        engine.Set_Fixed_Delta_Time(0.02f);
        Game_Object* root = engine.Create_Object("Camera_Control");
        control = root->Add_Component<Camera_Control>();
        GDG::Camera_Control = control;
        control->Camera = engine.Create_Object("Main_Camera", root)->Add_Component<Camera>();
        control->Camera->Is_Main = true;
        rig = engine.Create_Object("Rig", root)->Add_Component<Game_Camera_Control>();
        control->Game_Camera_Control = rig;
        for (int i = 0; i < 3; ++i)
        {
            Camera* c = Placement("Cam_0" + std::to_string(i), &rig->Object());
            // Each placement differs in x and tilt, so a wrong choice shows: number 2 is at (2, 2,
            // -3), tilted 40 degrees.
            c->Get_Transform().Set_Local_Position({float(i), 2.0f, -3.0f});
            c->Get_Transform().Set_Local_Euler_Angles({20.0f + 10.0f * float(i), 0.0f, 0.0f});
            control->Game_Cameras.emplace_back(c);
        }
        control->Game_Camera = control->Game_Cameras[0];
        control->Home_Camera = Placement("Home_Camera", root);

        auto* ui = engine.Create_Object("UI")->Add_Component<UI_Control>();
        GDG::UI_Control = ui;
        banner = engine.Create_Object("Flying_Banner", &ui->Object())->Add_Component<Flying_Banner_Control>();
        banner->Show_Position = {0.0f, 700.0f, 0.0f};
        banner->Hide_Position = {0.0f, 1100.0f, 0.0f};
        ui->Flying_Banner_Control = banner;

        target = engine.Create_Object("Camera_Target");
        auto* player = engine.Create_Object("Player")->Add_Component<Player_Control>();
        player->Camera_Target = target;
        GDG::Player_Control = player;
    }

    Camera* Placement(std::string name, Game_Object* parent)
    {
        Camera* c = engine.Create_Object(std::move(name), parent)->Add_Component<Camera>();
        c->Set_Enabled(false); // a pose only
        return c;
    }
    Transform& Cam() { return control->Camera->Get_Transform(); }
    Transform& Placed(int i) { return control->Game_Cameras[size_t(i)]->Get_Transform(); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.Run_Frame(1.0 / 60.0);
    }
    // As the character calls it after each of her physics steps.
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i)
            control->Late_Physics_Update();
    }
    static float Distance(Vec3 a, Vec3 b) { return std::sqrt((a - b).Sqr_Magnitude()); }

    Engine engine;
    Camera_Control* control = nullptr;
    Game_Camera_Control* rig = nullptr;
    Flying_Banner_Control* banner = nullptr;
    Game_Object* target = nullptr;
};

TEST_F(Camera_Control_Test, A_New_Placement_Is_Reached_By_Gliding_Then_Held_Rigidly)
{
    Steps(3);
    EXPECT_EQ(Cam().Position(), Vec3{}) << "no placement chosen yet: the camera stays";

    control->Set_Level_Game_Camera(2);
    EXPECT_TRUE(control->Smooth_Animate);
    // From the origin to (2, 2, -3) is about 4.12, so the first step has to cover more than half
    // of that and still stop short.
    const float start = Distance(Cam().Position(), Placed(2).Position());
    Steps(1);
    const float after_one = Distance(Cam().Position(), Placed(2).Position());
    EXPECT_GT(after_one, 0.01f) << "a glide, not a jump";
    EXPECT_LT(after_one, start * 0.5f);
    int steps = 1;
    // The cap of 50 keeps a glide that never ends from hanging the test.
    while (control->Smooth_Animate && steps < 50)
    {
        Steps(1);
        ++steps;
    }
    EXPECT_LT(steps, 15) << "a few physics steps";
    EXPECT_NEAR(Cam().Euler_Angles().x, 40.0f, 0.5f);

    // Locked on: the placement moves with the rig and the camera with it, exactly.
    rig->Get_Transform().Set_Position({0.5f, 0.0f, 4.0f});
    // One step is enough and the match is exact: once locked on, the camera copies the pose
    // without smoothing.
    Steps(1);
    EXPECT_EQ(Cam().Position(), Placed(2).Position());

    control->Set_Level_Game_Camera(7);
    EXPECT_EQ(control->Game_Camera.Get(), control->Game_Cameras[2].Get()) << "no such placement: kept";
}

TEST_F(Camera_Control_Test, Cam_01_Brings_In_The_Banner_And_The_Others_Send_It_Away)
{
    // Each case wants the banner where the previous case did not, so a banner that failed to move
    // is noticed.
    struct Case
    {
        int camera;
        Vec3 banner_at;
    } cases[] = {{1, banner->Show_Position},
                 {0, banner->Hide_Position},
                 {1, banner->Show_Position},
                 {2, banner->Hide_Position}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.camera);
        control->Set_Level_Game_Camera(c.camera);
        EXPECT_EQ(control->Target_Cam.Get(), control->Game_Cameras[size_t(c.camera)].Get());
        EXPECT_EQ(rig->Camera_Target.Get(), target) << "the rig follows the player's camera target";
        // 66 frames are 1.1 s, a little more than the slide needs.
        Frames(66); // a one-second slide
        EXPECT_EQ(banner->Get_Transform().Local_Position(), c.banner_at);
    }
}

TEST_F(Camera_Control_Test, A_Shake_Jitters_Within_Its_Radius_For_0_2_Seconds_And_Restarts_When_Asked_Again)
{
    control->Set_Level_Game_Camera(0);
    // Lets the glide finish, so that any later distance from the placement comes from the shake
    // alone.
    Steps(30);
    ASSERT_FALSE(control->Smooth_Animate);

    control->Camera_Shake();
    float largest = 0.0f;
    // Five steps are 0.1 s, half of the shake. The largest offset is kept because a single jitter
    // may be tiny.
    for (int i = 0; i < 5; ++i)
    {
        Steps(1);
        largest = std::max(largest, Distance(Cam().Position(), Placed(0).Position()));
    }
    EXPECT_GT(largest, 0.0f);
    EXPECT_LE(largest, 0.05f + 1e-5f);

    control->Camera_Shake(); // halfway through: 0.2 s again
    EXPECT_FLOAT_EQ(control->shakeDuration, 0.2f);
    // Nine steps use 0.18 s of the restarted 0.2 s. Without the restart the shake would have ended
    // after about five.
    Steps(9);
    EXPECT_GT(control->shakeDuration, 0.0f);
    Steps(3); // ten steps of 0.02 s, give or take the rounding of the countdown
    EXPECT_EQ(Cam().Position(), Placed(0).Position());
    EXPECT_EQ(control->shakeDuration, 0.0f);
}

TEST_F(Camera_Control_Test, The_Rig_Trails_Its_Target_Along_The_Ground_And_Stays_Without_One)
{
    control->Set_Game_Camera();
    target->Get_Transform().Set_Position({0.3f, 0.9f, 5.0f});
    Frames(1);
    const Vec3 first = rig->Get_Transform().Position();
    EXPECT_GT(first.z, 0.0f);
    EXPECT_LT(first.z, 5.0f) << "smoothed";
    // Two seconds, long enough for the smoothing to close the gap to within a millimetre-sized
    // tolerance of 0.001.
    Frames(120);
    EXPECT_NEAR(rig->Get_Transform().Position().x, 0.3f, 1e-3f);
    EXPECT_EQ(rig->Get_Transform().Position().y, 0.0f) << "on the ground: the placements hold the height";
    EXPECT_NEAR(rig->Get_Transform().Position().z, 5.0f, 1e-3f);

    // The target still exists and is moved on purpose, so a rig that kept following would be seen
    // to leave its place.
    control->Stop_Follow();
    target->Get_Transform().Set_Position({0.0f, 0.9f, 9.0f});
    const Vec3 stopped = rig->Get_Transform().Position();
    Frames(30);
    EXPECT_EQ(rig->Get_Transform().Position(), stopped);
}

// A solid prop between her and the placement: the camera stands on her side of it, at once and
// on the line to the placement; with the prop gone it eases back out instead of jumping.
TEST_F(Camera_Control_Test, A_Solid_In_The_Way_Brings_The_Camera_To_Her_Side_And_It_Eases_Back_When_Gone)
{
    control->Set_Level_Game_Camera(0); // at (0, 2, -3), looking down at her
    Steps(30);
    ASSERT_EQ(Cam().Position(), Placed(0).Position());

    Game_Object* wall = engine.Create_Object("Wall");
    wall->Add_Component<Box_Collider>();
    auto* solid = wall->Add_Component<Camera_Solid>();
    // With a depth of 0.2 around z = -1.5, the face on her side is at z = -1.4. The sight line
    // from the origin to (0, 2, -3) crosses it at a height of about 0.93, well inside the wall.
    wall->Get_Transform().Set_Position({0.0f, 1.0f, -1.5f});
    wall->Get_Transform().Set_Local_Scale({3.0f, 3.0f, 0.2f});
    const Vec3 her = target->Get_Transform().Position();
    Steps(1);
    const Vec3 pulled = Cam().Position();
    EXPECT_GT(pulled.z, -1.4f) << "in front of the wall";
    EXPECT_GT(solid->Entry(her, pulled), 1.0f) << "nothing of it between her and the lens";
    const Vec3 along = Placed(0).Position() - her;
    // This is the z part of the cross product of the two offsets, which is zero when their x and y
    // parts are parallel.
    EXPECT_NEAR(std::abs((pulled - her).x * along.y - (pulled - her).y * along.x), 0.0f, 1e-4f)
        << "on the line from her to the placement";
    Steps(5);
    EXPECT_EQ(Cam().Position(), pulled) << "held while the wall stands";

    wall->Set_Active(false);
    Steps(1);
    const float left = Distance(Cam().Position(), Placed(0).Position());
    // More than four fifths of the way back must remain after one step.
    EXPECT_GT(left, Distance(pulled, Placed(0).Position()) * 0.8f) << "a glide out, not a jump";
    // The division is cut down to whole steps; the extra one makes sure the full release time has
    // passed.
    Steps(int(Camera_Control::Solid_Release_Time / 0.02f) + 1);
    EXPECT_EQ(Cam().Position(), Placed(0).Position());
}
} // namespace
