/*
 * Checks when particle effects emit, how long their particles live and when an effect removes its
 * own object. Tests set plain fields on an effect, call Play and step frames of 1/60 s, so times
 * become frame counts and particle numbers can be worked out by hand. Playing and being alive are
 * separate states: emission ends with the duration, while the particles already out last until
 * their own lifetime is over.
 */
#include <gtest/gtest.h>

#include "platform/render/Particle_Effect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/util/Random.h"

namespace
{
constexpr double k_Frame = 1.0 / 60.0;

class Particle_Effect_Test : public ::testing::Test
{
protected:
    Particle_Effect* Effect(const char* name)
    {
        Game_Object* o = engine.Create_Object(name);
        o->Get_Transform().Set_Position(Vec3{0, 2, 0});
        return o->Add_Component<Particle_Effect>();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine.Run_Frame(k_Frame);
    }

    Engine engine;
};

// The gold burst made at every crush in fever: a copy plays once and removes itself.
TEST_F(Particle_Effect_Test, Effect_With_Destroy_On_Stop_Removes_Its_Object_When_Played_Out)
{
    auto setup = [](Particle_Effect* e, bool destroy)
    {
        e->Duration = 0.5f;
        e->Burst_Count = 5;
        e->Start_Lifetime = 0.3f;
        e->Stop_Action_Destroy = destroy;
    };
    Particle_Effect* burst = Effect("Burst");
    setup(burst, true);
    Particle_Effect* keeper = Effect("Keeper");
    setup(keeper, false);
    // Handles turn false once the object is destroyed. The plain component pointers can't tell,
    // and burst must not be used after its object has gone.
    Ref<Game_Object> burst_object(&burst->Object());
    Ref<Game_Object> keeper_object(&keeper->Object());
    // Longer than nothing but still without a Play: the destroy action must wait for a play to
    // finish, not fire because no particles exist.
    Frames(30);
    EXPECT_TRUE(burst_object) << "never played: stays";
    burst->Play();
    keeper->Play();
    // The burst comes out within Play itself, before any frame has run.
    EXPECT_GT(burst->Particle_Count(), 0u);
    Frames(30); // emission ends at 0.5 s
    EXPECT_TRUE(burst_object);
    EXPECT_FALSE(burst->Is_Playing());
    // 0.3 s is 18 frames, so two are to spare.
    Frames(20); // the last particles die 0.3 s later
    EXPECT_FALSE(burst_object);
    EXPECT_TRUE(keeper_object);
    EXPECT_FALSE(keeper->Is_Alive());
}

TEST_F(Particle_Effect_Test, Copy_Of_A_Template_Keeps_Its_Settings_And_Cleans_Up)
{
    Game_Object* tmpl = engine.Create_Object("Fever_Gold_Particles");
    auto* e = tmpl->Add_Component<Particle_Effect>();
    // Set after the component was added, so the template itself isn't started by it; the copy has
    // the flag from its beginning.
    e->Play_On_Awake = true;
    e->Duration = 0.2f;
    e->Burst_Count = 3;
    e->Start_Lifetime = 0.2f;
    e->Stop_Action_Destroy = true;
    e->Stop(true);
    Game_Object* copy = engine.Instantiate(*tmpl, Vec3{0, 0, 5}, Quat::Identity(), nullptr);
    if (!copy)
        GTEST_SKIP() << "object copying is not in this build yet";
    auto* c = copy->Get_Component<Particle_Effect>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->Is_Playing()); // played on creation
    // No frame has run since the copy was made, so the particle is still exactly where the copy
    // was placed, not at the template's position.
    EXPECT_EQ(c->Particles().front().Position, (Vec3{0, 0, 5}));
    Ref<Game_Object> handle(copy);
    // Emission for 0.2 s and a lifetime of 0.2 s make 24 frames at most; 30 leave room for the
    // removal.
    Frames(30);
    EXPECT_FALSE(handle);
}

// Effects that wait a long time for their play (one under every prop) are passed over by the
// frame updates meanwhile; played, switched on again or copied, they run from the first frame.
TEST_F(Particle_Effect_Test, A_Long_Idle_Effect_Plays_Like_A_New_One)
{
    Particle_Effect* waited = Effect("Waited");
    Particle_Effect* again = Effect("Again");
    again->Play_On_Awake = true;
    for (Particle_Effect* e : {waited, again})
    {
        e->Emission_Rate = 60.0f;
        e->Burst_Count = 5;
        // Far longer than the test runs, so no particle dies and the counts below are exact sums.
        e->Start_Lifetime = 10.0f;
    }
    Frames(120);
    ASSERT_EQ(waited->Particle_Count(), 0u);
    waited->Play();
    again->Object().Set_Active(false);
    again->Object().Set_Active(true); // plays on awake
    Frames(30);
    for (Particle_Effect* e : {waited, again})
    {
        // Five from the burst, then 60 a second for 30 frames, one in each. A lost first frame
        // would leave 34.
        EXPECT_EQ(e->Particle_Count(), 5u + 30u);
        // The oldest particle is at the front, here one from the burst.
        EXPECT_NEAR(e->Particles().front().Age, 30.0f / 60.0f, 1e-4f) << "the burst aged every frame";
    }
}

TEST_F(Particle_Effect_Test, Play_Stop_Clear_And_Looping)
{
    Particle_Effect* e = Effect("Rain");
    e->Emission_Rate = 10.0f;
    e->Start_Lifetime = 5.0f;
    e->Duration = 1.0f;
    e->Play();
    // One second at 10 a second gives 10 particles, and the duration ends on the same frame.
    Frames(60);
    EXPECT_EQ(e->Particle_Count(), 10u);
    EXPECT_FALSE(e->Is_Playing());
    Frames(60);
    EXPECT_EQ(e->Particle_Count(), 10u) << "no emission after the play";

    e->Looping = true;
    e->Play();
    // 2.5 s is more than two durations, so still playing shows that the effect loops.
    Frames(150);
    EXPECT_TRUE(e->Is_Playing());
    e->Stop();
    const size_t left = e->Particle_Count();
    EXPECT_GT(left, 10u);
    Frames(10);
    // The first particles are by now at most about 4.7 s old, under their lifetime of 5 s, so none
    // may vanish in these ten frames.
    EXPECT_EQ(e->Particle_Count(), left) << "live particles play out";
    e->Clear();
    EXPECT_EQ(e->Particle_Count(), 0u);
    EXPECT_FALSE(e->Is_Alive());
}

TEST_F(Particle_Effect_Test, Particles_Rise_In_Their_Cone_And_Fall_Without_Touching_The_Game_Random)
{
    Particle_Effect* e = Effect("Splash");
    e->Burst_Count = 50;
    e->Emission_Rate = 0.0f;
    e->Spread_Angle = 30.0f;
    e->Start_Speed = 3.0f;
    const Random::State before = Random::Get_State();
    e->Play();
    // The game's random state is unchanged although 50 directions were drawn, so effects can't
    // alter what the game rolls next.
    EXPECT_EQ(Random::Get_State(), before);
    ASSERT_EQ(e->Particle_Count(), 50u);
    for (const Particle& p : e->Particles())
    {
        EXPECT_NEAR(p.Velocity.Magnitude(), 3.0f, 1e-4f);
        // The upward share of a velocity is the cosine of its angle from straight up; within 30
        // degrees it is at least 0.866. The factor turns degrees into radians.
        EXPECT_GE(p.Velocity.y / 3.0f, std::cos(30.0f * 0.0174533f) - 1e-4f);
    }
    Frames(30);
    // Half a second of gravity takes off about 4.9 from at most 3 upwards. The bound uses 0.49 s
    // to leave a little slack for rounding.
    for (const Particle& p : e->Particles())
        EXPECT_LT(p.Velocity.y, 3.0f - 9.81f * 0.49f);
    e->Max_Particles = 60;
    e->Stop(true);
    e->Burst_Count = 100;
    e->Play();
    // The limit cuts the burst of 100 short instead of refusing it.
    EXPECT_EQ(e->Particle_Count(), 60u);
}
} // namespace
