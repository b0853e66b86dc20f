/*
 * Steps an engine in fixed 1/60 s frames and checks four transform animators by the pose they
 * leave on their object. A test creates one object, adds the component, sets its public fields,
 * runs frames and reads the local transform back. Frame time is the sole clock, so the results
 * don't depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gameplay/Object_Position_Shaker.h"
#include "gameplay/Object_Rotator.h"
#include "gameplay/Object_Scale_Shaker.h"
#include "gameplay/Rotate_Object.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

namespace
{
constexpr double Frame = 1.0 / 60.0;

class Object_Animators_Test : public ::testing::Test
{
protected:
    void Run_Seconds(double seconds)
    {
        // Rounding matters because the quotient can fall just below a whole number: 0.1 s must
        // give 6 frames and 1 s must give 60.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / Frame)); i < n; ++i)
            engine.Run_Frame(Frame);
    }
    Engine engine;
};

TEST_F(Object_Animators_Test, Position_Shaker_Swings_Around_Its_Start_With_The_Sine_Period)
{
    Game_Object* o = engine.Create_Object("Prop");
    o->Get_Transform().Set_Local_Position({1.0f, 2.0f, 3.0f});
    auto* shaker = o->Add_Component<Object_Position_Shaker>();
    shaker->Animate_Amount = {0.0f, 0.1f, 0.0f};

    // Both start outside the 1.9 to 2.1 swing, on the wrong side, so the first sample replaces
    // them.
    float lo = 10.0f, hi = -10.0f;
    std::vector<double> peaks;
    float prev = 2.0f, prev_rise = 0.0f;
    for (int i = 0; i < 120; ++i)
    {
        engine.Run_Frame(Frame);
        Vec3 p = o->Get_Transform().Local_Position();
        EXPECT_FLOAT_EQ(p.x, 1.0f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
        float rise = p.y - prev;
        // The rise has just turned from up to flat or down, so the peak was the previous sample,
        // one frame ago.
        if (prev_rise > 0.0f && rise <= 0.0f)
            peaks.push_back(engine.Game_Time() - Frame);
        prev_rise = rise;
        prev = p.y;
    }
    EXPECT_NEAR(hi, 2.1f, 0.002f);
    EXPECT_NEAR(lo, 1.9f, 0.002f);
    ASSERT_GE(peaks.size(), 2u);
    // A sine of 8 t repeats every 0.785 s, about 47 frames, so two seconds hold at least two
    // peaks. Sampling can shift their spacing by a frame, hence the tolerance.
    EXPECT_NEAR(peaks[1] - peaks[0], 2.0 * M_PI / 8.0, 1.5 * Frame);
}

TEST_F(Object_Animators_Test, Scale_Shaker_Reset_Waits_For_Its_Base)
{
    Game_Object* o = engine.Create_Object("Button");
    auto* shaker = o->Add_Component<Object_Scale_Shaker>();
    o->Get_Transform().Set_Local_Scale({2.0f, 2.0f, 2.0f});
    shaker->Reset(); // no base yet: the scale stays as it is
    EXPECT_EQ(o->Get_Transform().Local_Scale(), Vec3(2.0f, 2.0f, 2.0f));

    Run_Seconds(0.1);
    ASSERT_TRUE(shaker->Initialized);
    EXPECT_NE(o->Get_Transform().Local_Scale(), Vec3(2.0f, 2.0f, 2.0f));
    shaker->Reset();
    EXPECT_EQ(o->Get_Transform().Local_Scale(), Vec3(2.0f, 2.0f, 2.0f));
}

TEST_F(Object_Animators_Test, Rotate_Object_Turns_A_Quarter_Per_Second_About_Local_Z_Only)
{
    Game_Object* o = engine.Create_Object("Fan");
    // The starting tilt gives the zero checks on x and y their meaning: the component overwrites
    // those angles instead of keeping them.
    o->Get_Transform().Set_Local_Euler_Angles({30.0f, 40.0f, 0.0f});
    auto* r = o->Add_Component<Rotate_Object>();
    r->Speed = 90.0f;
    Run_Seconds(1.0);
    EXPECT_NEAR(r->Z_Rot, 90.0f, 0.01f);
    Vec3 e = o->Get_Transform().Local_Euler_Angles();
    EXPECT_NEAR(e.x, 0.0f, 0.01f);
    EXPECT_NEAR(e.y, 0.0f, 0.01f);
    EXPECT_NEAR(e.z, 90.0f, 0.01f);
}

TEST_F(Object_Animators_Test, Rotator_Spins_Per_Axis_At_Its_Rate)
{
    Game_Object* o = engine.Create_Object("Sign");
    auto* r = o->Add_Component<Object_Rotator>();
    r->Rotation = {0.0f, 45.0f, 0.0f};
    Run_Seconds(1.0);
    Vec3 e = o->Get_Transform().Local_Euler_Angles();
    EXPECT_NEAR(e.y, 45.0f, 0.05f);
    EXPECT_NEAR(e.x, 0.0f, 0.05f);
    EXPECT_NEAR(e.z, 0.0f, 0.05f);
}
} // namespace
