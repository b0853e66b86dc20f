#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/Camera_Solid.h"
#include "platform/physics/Box_Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"

namespace
{
// Where a sight line first meets a solid prop, in the prop's own turned and stretched box.
TEST(Camera_Solid_Test, A_Segment_Enters_The_Box_Of_Its_Collider_As_The_Object_Stands)
{
    Engine engine;
    Game_Object* prop = engine.Create_Object("Prop");
    auto* box = prop->Add_Component<Box_Collider>();
    auto* solid = prop->Add_Component<Camera_Solid>();
    EXPECT_NE(std::find(Camera_Solid::All().begin(), Camera_Solid::All().end(), solid),
              Camera_Solid::All().end());

    // Twice as long on its own x, turned a quarter about y: it spans x -0.5..0.5, z -1..1.
    prop->Get_Transform().Set_Local_Scale({2.0f, 1.0f, 1.0f});
    prop->Get_Transform().Set_Local_Euler_Angles({0.0f, 90.0f, 0.0f});
    const struct
    {
        const char* what;
        Vec3 from, to;
        float entry; // above 1: no entry
    } cases[] = {
        {"across its width", {-3.0f, 0.0f, 0.9f}, {3.0f, 0.0f, 0.9f}, 2.5f / 6.0f},
        {"past its turned end", {-3.0f, 0.0f, 1.1f}, {3.0f, 0.0f, 1.1f}, 2.0f},
        {"along its length", {0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 3.0f}, 2.0f / 6.0f},
        {"from inside", {0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, 0.0f},
        {"stopping short", {-3.0f, 0.0f, 0.0f}, {-0.6f, 0.0f, 0.0f}, 2.0f},
        {"grazing its top", {-3.0f, 0.5f, 0.0f}, {3.0f, 0.5f, 0.0f}, 2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const float entry = solid->Entry(c.from, c.to);
        if (c.entry > 1.0f)
            EXPECT_GT(entry, 1.0f);
        else
            EXPECT_NEAR(entry, c.entry, 1e-4f);
    }

    // The collider's centre moves the box; switched off, there is nothing to meet.
    box->Center = {0.0f, 1.0f, 0.0f};
    EXPECT_NEAR(solid->Entry({0.0f, -2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}), 2.5f / 4.0f, 1e-4f);
    box->Set_Enabled(false);
    EXPECT_GT(solid->Entry({0.0f, -2.0f, 0.0f}, {0.0f, 2.0f, 0.0f}), 1.0f);
}
} // namespace
