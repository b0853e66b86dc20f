/*
 * Checks a solver that turns a chain of joints so that its last one reaches a target, first by its
 * results and then against placing the joints one by one. The fixture builds a three-joint leg in
 * a live engine; Aim moves the target and runs one frame, during which the solver, a component on
 * the leg's root, poses the joints. The tests then read world positions back through P and
 * Distance. The final test goes round the frame loop: it builds two identical random chains, calls
 * the two placing routines directly and compares the resulting poses bit for bit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/ik/Fabrik_Solver.h"
#include "platform/scene/Engine.h"

namespace
{
// A leg: hip at height 1, knee and ankle below it, each a child of the one above.
class Fabrik_Solver_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root stays at its default pose and carries the solver. The joints hang below it, so
        // the hip is the first entry of the chain and not the root itself.
        root = engine.Create_Object("Leg_Root");
        Game_Object* parent = root;
        for (int i = 0; i < 3; ++i)
        {
            joints.push_back(engine.Create_Object("Joint_" + std::to_string(i), parent));
            parent = joints.back();
        }
        // Slightly bent forward at the knee, as a rest pose is.
        joints[0]->Get_Transform().Set_Position(Vec3{0, 1, 0});
        // World positions are set from the hip down, because moving a parent carries its children
        // along; the other order would shift joints already placed.
        joints[1]->Get_Transform().Set_Position(Vec3{0, 0.5f, 0.05f});
        joints[2]->Get_Transform().Set_Position(Vec3{0, 0, 0});
        target = engine.Create_Object("Foot_Target");
        solver = root->Add_Component<Fabrik_Solver>();
        for (Game_Object* j : joints)
            solver->Joints.emplace_back(j);
        solver->Target = target;
        // Measured after the joints are placed, and used later as the lengths the solver must
        // keep. Each bone is sqrt(0.5² + 0.05²), about 0.5025, so the leg reaches about 1.005 from
        // the hip.
        rest_lengths = {Distance(0, 1), Distance(1, 2)};
    }

    Vec3 P(int i) const { return joints[size_t(i)]->Get_Transform().Position(); }
    float Distance(int a, int b) const { return Vec3::Distance(P(a), P(b)); }
    // Solving happens inside Run_Frame, so the joints hold their new pose when this returns. It
    // uses the raw target pointer, so it must not be called once the target has been destroyed.
    void Aim(Vec3 goal)
    {
        target->Get_Transform().Set_Position(goal);
        engine.Run_Frame(1.0 / 60);
    }

    // Owns the objects and components that the raw pointers below refer to; they stay valid until
    // the object is destroyed and a frame has run, or the engine goes.
    Engine engine;
    Game_Object* root = nullptr;
    std::vector<Game_Object*> joints;
    Game_Object* target = nullptr;
    Fabrik_Solver* solver = nullptr;
    std::vector<float> rest_lengths;
};

TEST_F(Fabrik_Solver_Test, Reaches_Reachable_Targets_Keeping_Bone_Lengths_And_Root)
{
    // Each goal lies within the 1.005 reach of the hip at (0, 1, 0). The farthest, (0, 0.05,
    // 0.02), is about 0.95 away and the nearest, (0, 0.9, 0.6), about 0.61. The leg is not reset
    // between goals, so each solve starts from the pose the last one left.
    const Vec3 goals[] = {
        {0, 0.3f, 0.4f}, {0, 0.1f, -0.3f}, {0.2f, 0.4f, 0.5f}, {0, 0.9f, 0.6f}, {0, 0.05f, 0.02f}};
    for (const Vec3& goal : goals)
    {
        Aim(goal);
        EXPECT_LE(Vec3::Distance(P(2), goal), 2.0f * solver->Tolerance)
            << goal.x << " " << goal.y << " " << goal.z;
        EXPECT_NEAR(Distance(0, 1), rest_lengths[0], 1e-4f);
        EXPECT_NEAR(Distance(1, 2), rest_lengths[1], 1e-4f);
        EXPECT_NEAR(Vec3::Distance(P(0), Vec3{0, 1, 0}), 0.0f, 1e-5f);
    }
}

// The joints are turned, not pulled apart: each child keeps its place in its parent's frame.
TEST_F(Fabrik_Solver_Test, Joints_Turn_So_Their_Child_Lies_Along_The_Bone)
{
    // Local positions are taken before solving. If the solver moved a joint instead of turning its
    // parent, these offsets would change even where the world distances still came out right.
    const Vec3 knee_local = joints[1]->Get_Transform().Local_Position();
    const Vec3 ankle_local = joints[2]->Get_Transform().Local_Position();
    Aim(Vec3{0, 0.4f, 0.5f});
    const Vec3 k = joints[1]->Get_Transform().Local_Position();
    const Vec3 a = joints[2]->Get_Transform().Local_Position();
    EXPECT_LT((k - knee_local).Magnitude(), 1e-4f);
    EXPECT_LT((a - ankle_local).Magnitude(), 1e-4f);
    // Rules out a pass by doing nothing: unchanged local offsets would also hold for a leg that
    // never moved.
    EXPECT_GT(Quat::Angle(joints[0]->Get_Transform().Rotation(), Quat::Identity()), 1.0f);
}

TEST_F(Fabrik_Solver_Test, Unreachable_Target_Stretches_The_Chain_Straight_Towards_It)
{
    // The goal is 3 away from the hip, well past the reach of about 1.005. The direction is +z, so
    // the knee should end near (0, 1, 0.5025) and the ankle near (0, 1, 1.005).
    const Vec3 goal{0, 1, 3};
    Aim(goal);
    const Vec3 dir = (goal - Vec3{0, 1, 0}).Normalized();
    EXPECT_LT(Vec3::Distance(P(1), Vec3{0, 1, 0} + dir * rest_lengths[0]), 1e-4f);
    EXPECT_LT(Vec3::Distance(P(2), Vec3{0, 1, 0} + dir * (rest_lengths[0] + rest_lengths[1])), 1e-4f);
}

TEST_F(Fabrik_Solver_Test, Switched_Off_Solver_Leaves_The_Joints_Alone)
{
    solver->Set_Enabled(false);
    const Vec3 before[] = {P(0), P(1), P(2)};
    Aim(Vec3{0, 0.3f, 0.4f});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(P(i), before[i]);
    // The same goal is solved once the component is on again, which shows that the switch, not the
    // goal, kept the joints still.
    solver->Set_Enabled(true);
    Aim(Vec3{0, 0.3f, 0.4f});
    EXPECT_LE(Vec3::Distance(P(2), Vec3{0, 0.3f, 0.4f}), 2.0f * solver->Tolerance);
}

// The knee bends towards the pole, even from a leg that hangs straight.
TEST_F(Fabrik_Solver_Test, Pole_Chooses_The_Side_The_Knee_Bends_To)
{
    for (float side : {1.0f, -1.0f})
    {
        // Rotations are cleared before positions are set, since turning a joint swings those below
        // it. The second round starts from the bent leg of the first and would otherwise not hang
        // straight.
        joints[0]->Get_Transform().Set_Rotation(Quat::Identity());
        joints[1]->Get_Transform().Set_Rotation(Quat::Identity());
        joints[0]->Get_Transform().Set_Position(Vec3{0, 1, 0});
        joints[1]->Get_Transform().Set_Position(Vec3{0, 0.5f, 0});
        joints[2]->Get_Transform().Set_Position(Vec3{0, 0, 0});
        // The straight leg has bones of exactly 0.5, not the 0.5025 of SetUp, so the solver has to
        // measure them again; the length check below expects 0.5.
        solver->Reset_Lengths();
        Game_Object* pole = engine.Create_Object("Pole");
        pole->Get_Transform().Set_Position(Vec3{0, 0.5f, side});
        solver->Pole = pole;
        // The goal lies on the line of the straight leg, so the leg itself favours no side. With
        // the ankle 0.7 below the hip and bones of 0.5, the knee must stand out by sqrt(0.5² -
        // 0.35²), about 0.36, well over the 0.1 asked for.
        Aim(Vec3{0, 0.3f, 0});
        EXPECT_GT(P(1).z * side, 0.1f) << "pole side " << side;
        EXPECT_NEAR(Distance(0, 1), 0.5f, 1e-4f);
        EXPECT_LE(Vec3::Distance(P(2), Vec3{0, 0.3f, 0}), 2.0f * solver->Tolerance);
        engine.Destroy(pole);
    }
}

TEST_F(Fabrik_Solver_Test, Destroyed_Joint_Or_Target_Stops_Solving_Without_Harm)
{
    // Destroying takes effect at the end of a frame, so the first frame still runs with the target
    // present and the second without it.
    engine.Destroy(target);
    engine.Run_Frame(1.0 / 60);
    engine.Run_Frame(1.0 / 60); // no target: nothing to do
    Game_Object* new_target = engine.Create_Object("New_Target");
    new_target->Get_Transform().Set_Position(Vec3{0, 0.3f, 0.4f});
    // A live target is given back, so that in the next part the lost ankle is the only thing
    // missing.
    solver->Target = new_target;
    engine.Destroy(joints[2]);
    engine.Run_Frame(1.0 / 60);
    // Read after the frame that removes the ankle; a further frame must then leave the knee
    // exactly where it is.
    const Vec3 knee = P(1);
    engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(P(1), knee);
}
} // namespace

namespace
{
// Stricter than ==: it tells 0.0 from -0.0 and accepts identical NaNs. It compares raw bytes, so T
// must have no padding.
template <class T> bool Same_Bits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Hears which objects' poses were said to change.
class Told_Set : public Pose_Listener
{
public:
    void Pose_Changed(const Game_Object& object, void*) override { told.insert(object.Name()); }
    std::set<std::string> told;
};

// A chain of n joints under a base, each joint with a mesh hanging from it, every pose random.
struct Random_Leg
{
    // Two legs built from generators with the same seed get the same poses, because both make the
    // same draws in the same code. About one object in four gets a negative z scale, which brings
    // mirrored frames into the comparison.
    Random_Leg(Engine& engine, const std::string& name, size_t n, std::mt19937& rng)
    {
        std::uniform_real_distribution<float> u(-1.0f, 1.0f), angle(-180.0f, 180.0f), scale(0.3f, 2.0f);
        auto place = [&](Game_Object* o)
        {
            Transform& t = o->Get_Transform();
            t.Set_Local_Position({u(rng), u(rng), u(rng)});
            t.Set_Local_Rotation(Quat::Euler(angle(rng), angle(rng), angle(rng)));
            t.Set_Local_Scale({scale(rng), scale(rng), rng() % 4 == 0 ? -scale(rng) : scale(rng)});
        };
        base = engine.Create_Object(name + "_Base");
        place(base);
        Game_Object* parent = base;
        for (size_t i = 0; i < n; ++i)
        {
            Game_Object* joint = engine.Create_Object(name + "_Joint_" + std::to_string(i), parent);
            place(joint);
            // The mesh is created before the next joint, which makes it the joint's first child;
            // All relies on this when it takes Child(0).
            place(engine.Create_Object(name + "_Mesh_" + std::to_string(i), joint));
            joints.push_back(joint);
            parent = joint;
        }
    }
    // Every object of the leg, base first, each before what hangs from it.
    std::vector<Game_Object*> All() const
    {
        std::vector<Game_Object*> all{base};
        for (Game_Object* j : joints)
        {
            all.push_back(j);
            all.push_back(j->Child(0));
        }
        return all;
    }

    Game_Object* base = nullptr;
    std::vector<Game_Object*> joints;
};

// The chain placing the leg solver uses gives, to the bit, the local and world poses that
// placing the joints one set at a time gives, and tells of the same objects.
TEST(Fabrik_Chain_Placement, Matches_Placing_Joint_By_Joint_Bit_For_Bit)
{
    Engine engine;
    Fabrik_Solver* solver = engine.Create_Object("Solver")->Add_Component<Fabrik_Solver>();
    std::mt19937 rng(20261225);
    std::uniform_real_distribution<float> u(-0.5f, 0.5f);
    for (int round = 0; round < 400; ++round)
    {
        const size_t n = 2 + size_t(round % 3);
        const unsigned seed = rng();
        std::mt19937 rng_a(seed), rng_b(seed);
        Random_Leg chained(engine, "A" + std::to_string(round), n, rng_a);
        Random_Leg one_by_one(engine, "B" + std::to_string(round), n, rng_b);
        ASSERT_TRUE(Fabrik_Solver::Is_Chain(chained.joints));

        // Solved positions near where the joints are, some exactly on them (no turn), and now
        // and then a joint sitting on its child (nothing to turn by).
        std::vector<Vec3> p(n);
        for (size_t i = 0; i < n; ++i)
        {
            const Vec3 at = chained.joints[i]->Get_Transform().Position();
            p[i] = round % 7 == 0 ? at : at + Vec3{u(rng), u(rng), u(rng)};
        }
        // Joint 1 is put on top of joint 0 in both legs, giving a bone of no length. The positions
        // in p were taken before this, so they still hold the earlier places.
        if (round % 11 == 0)
            for (Random_Leg* leg : {&chained, &one_by_one})
                leg->joints[1]->Get_Transform().Set_Local_Position({});

        // Listeners are attached after the set-up moves, so the sets record just what the placing
        // calls report.
        Told_Set told_a, told_b;
        for (Game_Object* o : chained.All())
            o->Get_Transform().Set_Pose_Listener(&told_a);
        for (Game_Object* o : one_by_one.All())
            o->Get_Transform().Set_Pose_Listener(&told_b);
        std::vector<Transform::Pose> before;
        for (Game_Object* o : chained.All())
            before.push_back(o->Get_Transform().World());
        // The result is dropped; asking keeps the treatment of both legs alike up to the placing
        // calls.
        for (Game_Object* o : one_by_one.All())
            o->Get_Transform().World();

        solver->Place_Chain(chained.joints, p);
        Fabrik_Solver::Place_Joints(one_by_one.joints, p);

        const std::vector<Game_Object*> a = chained.All(), b = one_by_one.All();
        std::set<std::string> told_b_as_a;
        for (const std::string& name : told_b.told)
            told_b_as_a.insert("A" + name.substr(1));
        EXPECT_EQ(told_a.told, told_b_as_a) << "round " << round;
        for (size_t i = 0; i < a.size(); ++i)
        {
            const Transform& ta = a[i]->Get_Transform();
            const Transform& tb = b[i]->Get_Transform();
            const Transform::Pose wa = ta.World(), wb = tb.World();
            EXPECT_TRUE(Same_Bits(ta.Local_Position(), tb.Local_Position())) << a[i]->Name();
            EXPECT_TRUE(Same_Bits(ta.Local_Rotation(), tb.Local_Rotation())) << a[i]->Name();
            EXPECT_TRUE(Same_Bits(wa.position, wb.position)) << a[i]->Name();
            EXPECT_TRUE(Same_Bits(wa.rotation, wb.rotation)) << a[i]->Name();
            EXPECT_TRUE(Same_Bits(wa.scale, wb.scale)) << a[i]->Name();
            // Checked one way only: an object whose position or rotation changed must have been
            // reported, while a report without a change is accepted.
            const bool moved =
                !Same_Bits(wa.position, before[i].position) || !Same_Bits(wa.rotation, before[i].rotation);
            if (moved)
            {
                EXPECT_TRUE(told_a.told.count(a[i]->Name())) << a[i]->Name() << " moved untold";
            }
        }
        // The listeners are locals of this round, so they are detached before they go out of scope
        // and before the legs are destroyed.
        for (Game_Object* o : a)
            o->Get_Transform().Set_Pose_Listener(nullptr);
        for (Game_Object* o : b)
            o->Get_Transform().Set_Pose_Listener(nullptr);
        engine.Destroy(chained.base);
        engine.Destroy(one_by_one.base);
        // Runs a frame so the destroyed legs are really removed and do not pile up over 400
        // rounds.
        engine.Run_Frame(1.0 / 60);
    }
}
} // namespace
