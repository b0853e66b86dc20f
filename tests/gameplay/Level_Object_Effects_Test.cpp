/*
 * Checks how a crushed model flattens over time and how strongly a prop shakes the camera. Squash
 * is stepped through short engine frames: the blend shape weight stays at its end value while
 * Height_Factor moves, and both are read from the model. The shake scale is asked for directly,
 * without running frames.
 */
#include <gtest/gtest.h>

#include "gameplay/Level_Object_Effects.h"
#include "platform/physics/Box_Collider.h"
#include "platform/render/Skinned_Mesh_Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

namespace
{
class Level_Object_Effects_Test : public ::testing::Test
{
protected:
    Game_Object* Prop(Vec3 size)
    {
        Game_Object* o = engine.Create_Object("Prop");
        auto* box = o->Add_Component<Box_Collider>();
        box->Size = size;
        // Raised by half its height so the box stands on the prop's origin: a height of 0.2 spans
        // 0 to 0.2.
        box->Center = {0.0f, size.y * 0.5f, 0.0f};
        return o;
    }
    void Run(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame count instead of cutting down, so 0.2 seconds is
        // 20 frames even if the product falls just short.
        for (int i = 0; i < int(seconds * 100.0f + 0.5f); ++i)
            engine.Run_Frame(0.01f);
    }
    Engine engine;
};

TEST_F(Level_Object_Effects_Test, A_Crushed_Model_Sinks_Past_Flat_And_Settles_Flat_Within_A_Fifth_Of_A_Second)
{
    Game_Object* prop = Prop({0.3f, 0.2f, 0.5f});
    Game_Object* body = engine.Create_Object("Body", prop);
    auto* model = body->Add_Component<Skinned_Mesh_Renderer>();
    const float flat = model->Flattened_Height;
    model->Set_Blend_Shape_Weight(0, 100.0f);
    Level_Object_Effects::Squash(*prop, {model});
    EXPECT_FLOAT_EQ(model->Get_Blend_Shape_Weight(0), 100.0f); // the crush itself is at once
    EXPECT_GT(model->Height_Factor(), 0.9f);                   // the look starts from full height

    // Twenty frames of 0.01 make up the fifth of a second. The lowest value must dip below flat
    // but stay above 0.3 of it, and frame 12 must already be within 0.01 of flat.
    float lowest = 1.0f, at_012 = 1.0f;
    for (int i = 1; i <= 20; ++i)
    {
        Run(0.01f);
        lowest = std::min(lowest, model->Height_Factor());
        if (i == 12)
            at_012 = model->Height_Factor();
    }
    EXPECT_LT(lowest, flat) << "no overshoot";
    EXPECT_GT(lowest, flat * 0.3f) << "overshoots too far";
    EXPECT_NEAR(at_012, flat, 0.01f);
    EXPECT_FLOAT_EQ(model->Height_Factor(), flat);
    Run(0.2f);
    EXPECT_EQ(prop->Get_Transform().Local_Scale(), Vec3::One()); // the spread comes back exactly
}

TEST_F(Level_Object_Effects_Test, Bigger_Props_Shake_The_Camera_Harder_Within_Bounds)
{
    struct Case
    {
        Vec3 size;
        float scale;
    } cases[] = {
        {{0.3f, 0.2f, 0.5f}, 1.0f}, // a car
        {{0.1f, 0.1f, 0.1f}, 0.6f}, // a can: never less than 0.6
        {{0.6f, 0.8f, 0.6f}, 1.6f}, // a house
        {{3.0f, 2.0f, 3.0f}, 1.8f}, // a tower: never more than 1.8
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Level_Object_Effects::Shake_Scale_For(*Prop(c.size)), c.scale, 1e-4f)
            << c.size.x << " " << c.size.y << " " << c.size.z;
    // Without a collider there is no size to go by, and the scale is a neutral 1.
    Game_Object* bare = engine.Create_Object("Bare");
    EXPECT_FLOAT_EQ(Level_Object_Effects::Shake_Scale_For(*bare), 1.0f);
}
} // namespace
