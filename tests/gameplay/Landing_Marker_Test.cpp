/*
 * Walks a character over bare ground or props and checks where the landing marker lays its ring,
 * which material the ring gets and when it is hidden. The marker takes the carried foot from the
 * character and leaves its findings in fields such as Below and Would_Fail, which the tests
 * compare with the ring itself. Physics steps have to run after a change before the marker's
 * answer can be read.
 */
#include <gtest/gtest.h>

#include "Walker_Fixture.h"
#include "gameplay/Crush_Object.h"
#include "gameplay/Landing_Marker.h"
#include "platform/physics/Physics_World.h"
#include "platform/render/Mesh_Renderer.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"

namespace
{
class Landing_Marker_Test : public Walker_Fixture
{
protected:
    void SetUp() override
    {
        Walker_Fixture::SetUp();
        Add_Ground();
        Game_Object* ring_object = engine.Create_Object("Ring", root);
        ring = ring_object->Add_Component<Mesh_Renderer>();
        marker = root->Add_Component<Landing_Marker>();
        marker->Character_Control = character;
        marker->Ring = ring;
    }
    Crush_Object* Prop(const char* name, float z, float height, bool fail)
    {
        // The box is raised by half its height, so it stands on y = 0 with its top at the given
        // height: 0.2 gives a centre at 0.1 and a top at 0.2, where the ring should lie.
        Game_Object* o = engine.Create_Object(name);
        o->Get_Transform().Set_Position({0.0f, 0.0f, z});
        auto* box = o->Add_Component<Box_Collider>();
        box->Size = {0.6f, height, 0.6f};
        box->Center = {0.0f, height * 0.5f, 0.0f};
        auto* crush = o->Add_Component<Crush_Object>();
        crush->Fail = fail;
        return crush;
    }
    Vec3 Ring_At() const { return ring->Get_Transform().Position(); }

    Landing_Marker* marker = nullptr;
    Mesh_Renderer* ring = nullptr;
};

TEST_F(Landing_Marker_Test, Shows_Under_The_Carried_Foot_Only)
{
    Physics_Steps();
    EXPECT_FALSE(marker->Shown);
    EXPECT_FALSE(ring->Object().Active_Self());

    Hold_For(0.3f);
    ASSERT_TRUE(marker->Shown);
    EXPECT_TRUE(ring->Object().Active_Self());
    const Vec3 foot = Pos(right);
    EXPECT_NEAR(Ring_At().x, foot.x, 1e-4f);
    EXPECT_NEAR(Ring_At().z, foot.z, 0.05f); // under the sole's middle
    EXPECT_NEAR(Ring_At().y, 0.0f, 0.01f);   // on the ground
    EXPECT_FALSE(marker->Full_Stride);
    EXPECT_EQ(ring->First_Material(), marker->Carry_Material);

    // Held on to full reach: brighter.
    Physics_Steps(60);
    EXPECT_EQ(character->Foot_State, Character_Control::e_Foot_State::Wait);
    EXPECT_TRUE(marker->Full_Stride);
    EXPECT_EQ(ring->First_Material(), marker->Full_Stride_Material);

    // Up to here the foot was never let go; the ring has to vanish once it is down.
    Release_And_Land();
    EXPECT_FALSE(marker->Shown);
    EXPECT_FALSE(ring->Object().Active_Self());
}

TEST_F(Landing_Marker_Test, Lies_On_The_Prop_Below_And_Turns_Red_Where_The_Step_Would_Fail)
{
    // A bench under the first half of the stride, a pylon under the end of it.
    Crush_Object* bench = Prop("Bench", 0.55f, 0.2f, false);
    // Each box is 0.6 deep, so the bench spans z 0.25 to 0.85 and the pylon 0.85 to 1.45. They
    // meet without a gap.
    Crush_Object* pylon = Prop("Pylon", 1.15f, 0.25f, true);
    Physics_Steps();
    Hold_For(0.3f);
    ASSERT_TRUE(marker->Shown);
    EXPECT_EQ(marker->Below.Get(), bench);
    EXPECT_NEAR(Ring_At().y, 0.2f, 0.01f);
    EXPECT_FALSE(marker->Would_Fail);

    // The hold goes on from the bench, so the same stride now reaches the pylon.
    Physics_Steps(60);
    EXPECT_EQ(marker->Below.Get(), pylon);
    EXPECT_TRUE(marker->Would_Fail);
    EXPECT_EQ(ring->First_Material(), marker->Fail_Material);

    // In fever, or after a multiplier, the same pylon is only crushed.
    player->Fever_Mode = Player_Control::e_Fever_Mode::Fever_Active;
    // The foot stays where it is over the pylon; only the player's state changes, and a step lets
    // the marker judge again.
    Physics_Steps();
    EXPECT_FALSE(marker->Would_Fail);
    // Fever is taken back before the multiplier is set, so each of the two is shown to be enough
    // alone.
    player->Fever_Mode = Player_Control::e_Fever_Mode::Locked;
    player->Multiplier_Reached = true;
    Physics_Steps();
    EXPECT_FALSE(marker->Would_Fail);
    // Still at full reach, the ring returns to the full stride material, which the fail material
    // had overruled.
    EXPECT_EQ(ring->First_Material(), marker->Full_Stride_Material);
}

TEST_F(Landing_Marker_Test, Hidden_In_The_Ragdoll)
{
    Hold_For(0.3f);
    // Makes sure the ring was up, so that its absence below is due to the ragdoll.
    ASSERT_TRUE(marker->Shown);
    character->Enable_Ragdoll();
    Physics_Steps();
    EXPECT_FALSE(marker->Shown);
    EXPECT_FALSE(ring->Object().Active_Self());
}
} // namespace
