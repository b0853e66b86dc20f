#include <gtest/gtest.h>

#include "Walker_Fixture.h"
#include "gameplay/Finish_Block.h"
#include "gameplay/Finish_Stride_Glow.h"
#include "gameplay/Landing_Marker.h"
#include "platform/physics/Physics_World.h"
#include "platform/render/Mesh_Renderer.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"

namespace
{
// A stair of finish blocks ahead of the walker, the landing marker and the glow as the player
// prefab wires them.
class Finish_Stride_Glow_Test : public Walker_Fixture
{
protected:
    void SetUp() override
    {
        Walker_Fixture::SetUp();
        Add_Ground();
        Game_Object* ring_object = engine.Create_Object("Ring", root);
        marker = root->Add_Component<Landing_Marker>();
        marker->Character_Control = character;
        marker->Ring = ring_object->Add_Component<Mesh_Renderer>();
        Game_Object* glow_object = engine.Create_Object("Glow");
        glow_renderer = glow_object->Add_Component<Mesh_Renderer>();
        glow = root->Add_Component<Finish_Stride_Glow>();
        glow->Character_Control = character;
        glow->Landing_Marker = marker;
        glow->Glow = glow_renderer;
    }
    // A block from z0 to z1 across the walk, its top at 0.03.
    Finish_Block* Block(const char* name, float z0, float z1)
    {
        Game_Object* o = engine.Create_Object(name);
        o->Get_Transform().Set_Position({0.0f, 0.0f, (z0 + z1) * 0.5f});
        auto* box = o->Add_Component<Box_Collider>();
        box->Is_Trigger = true;
        box->Size = {1.2f, 0.03f, z1 - z0};
        box->Center = {0.0f, 0.015f, 0.0f};
        return o->Add_Component<Finish_Block>();
    }
    float Reach() const { return Pos(character->Selected_Foot()).z + character->Foot_Max_Forward; }

    Landing_Marker* marker = nullptr;
    Mesh_Renderer* glow_renderer = nullptr;
    Finish_Stride_Glow* glow = nullptr;
};

TEST_F(Finish_Stride_Glow_Test, Lights_The_Block_The_Next_Longest_Stride_Reaches)
{
    Physics_Steps();
    const float reach = Reach();
    struct Case
    {
        float from, to; // the block's span, around the reach
        bool lit;
    };
    const Case cases[] = {
        {reach - 0.2f, reach + 0.1f, true},    // the reach lies on it
        {reach + 0.05f, reach + 0.35f, false}, // just beyond the longest stride
        {reach - 0.5f, reach - 0.1f, false},   // short of it: the stride carries over it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "block " << c.from - reach << " .. " << c.to - reach);
        Finish_Block* block = Block("Block", c.from, c.to);
        Physics_Steps();
        EXPECT_EQ(glow->Target.Get() == block, c.lit);
        EXPECT_EQ(glow_renderer->Object().Active_Self(), c.lit);
        if (c.lit)
        {
            const Vec3 at = glow_renderer->Get_Transform().Position();
            EXPECT_NEAR(at.z, (c.from + c.to) * 0.5f, 1e-3f) << "on the block's middle";
            EXPECT_GT(at.y, 0.03f) << "on top of the slab";
        }
        engine.Destroy_Immediate(&block->Object());
    }
}

TEST_F(Finish_Stride_Glow_Test, While_A_Foot_Is_Carried_It_Follows_Where_The_Foot_Would_Land)
{
    Physics_Steps();
    const float reach = Reach();
    // The stair: a first block under the start of a long stride, the next one at full reach.
    Finish_Block* near_block = Block("Block_x2", reach - 0.6f, reach - 0.25f);
    Finish_Block* far_block = Block("Block_x3", reach - 0.25f, reach + 0.2f);
    Physics_Steps();
    EXPECT_EQ(glow->Target.Get(), far_block) << "between strides: where the longest one lands";

    Hold_For(0.25f);
    ASSERT_TRUE(marker->Shown);
    const float landing = marker->Landing_Point.z;
    ASSERT_LT(landing, reach - 0.25f) << "a short hold lands short of the far block";
    Physics_Steps();
    const Finish_Block* expected = landing >= reach - 0.6f ? near_block : nullptr;
    EXPECT_EQ(glow->Target.Get(), expected);

    Physics_Steps(80); // on to full reach
    EXPECT_EQ(glow->Target.Get(), far_block);
    EXPECT_TRUE(glow_renderer->Object().Active_Self());

    // The ragdoll reaches nothing.
    character->Ragdoll = true;
    Physics_Steps();
    EXPECT_EQ(glow->Target.Get(), nullptr);
    EXPECT_FALSE(glow_renderer->Object().Active_Self());
    character->Ragdoll = false;
}

// Each change after the glow first found its block: the block moved, switched off, reshaped,
// or given a collider below it that reaches further, or losing it again.
TEST_F(Finish_Stride_Glow_Test, Follows_Blocks_Changed_After_It_First_Looked)
{
    Physics_Steps();
    const float reach = Reach();
    Finish_Block* block = Block("Block", reach - 0.2f, reach + 0.1f);
    Game_Object& o = block->Object();
    Physics_Steps();
    ASSERT_EQ(glow->Target.Get(), block);

    const Vec3 at = o.Get_Transform().Position();
    o.Get_Transform().Set_Position(at + Vec3{0.0f, 0.0f, 1.0f});
    Physics_Steps();
    EXPECT_EQ(glow->Target.Get(), nullptr) << "moved on past the reach";
    EXPECT_FALSE(glow_renderer->Object().Active_Self());
    o.Get_Transform().Set_Position(at);
    Physics_Steps();
    EXPECT_EQ(glow->Target.Get(), block) << "moved back";

    o.Set_Active(false);
    Physics_Steps();
    EXPECT_EQ(glow->Target.Get(), nullptr) << "switched off";
    o.Set_Active(true);
    Physics_Steps();
    EXPECT_EQ(glow->Target.Get(), block) << "switched on again";

    auto* box = o.Get_Component<Box_Collider>();
    box->Size.z = 0.1f;
    box->Center.z = -0.1f; // now reach - 0.2 .. reach - 0.1
    Physics_Steps();
    EXPECT_EQ(glow->Target.Get(), nullptr) << "its box shrunk short of the reach";

    // A collider below the block that reaches over the reach again counts as the block's.
    Game_Object* lip = engine.Create_Object("Lip", &o);
    lip->Get_Transform().Set_Local_Position({0.0f, 0.0f, 0.05f});
    Physics_Steps();
    EXPECT_EQ(glow->Target.Get(), nullptr) << "a child with no collider yet";
    auto* lip_box = lip->Add_Component<Box_Collider>();
    lip_box->Is_Trigger = true;
    lip_box->Size = {1.2f, 0.03f, 0.2f};
    Physics_Steps();
    EXPECT_EQ(glow->Target.Get(), block) << "a child collider added";
    EXPECT_NEAR(glow_renderer->Get_Transform().Position().z, reach - 0.05f, 1e-3f)
        << "the glow spans the block with its new part, reach - 0.2 .. reach + 0.1";

    lip->Set_Active(false);
    Physics_Steps();
    EXPECT_EQ(glow->Target.Get(), nullptr) << "the child switched off";
    lip->Set_Active(true);
    Physics_Steps();
    ASSERT_EQ(glow->Target.Get(), block);
    engine.Destroy_Immediate(lip);
    Physics_Steps();
    EXPECT_EQ(glow->Target.Get(), nullptr) << "the child gone";

    // Switched off through its parent.
    box->Size.z = 0.3f;
    box->Center.z = 0.0f;
    Game_Object* stair = engine.Create_Object("Stair");
    o.Set_Parent(stair);
    Physics_Steps();
    ASSERT_EQ(glow->Target.Get(), block);
    stair->Set_Active(false);
    Physics_Steps();
    EXPECT_EQ(glow->Target.Get(), nullptr) << "its parent switched off";
}
} // namespace
