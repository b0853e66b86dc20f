/*
 * Checks a chain solver on a three-joint leg that is posed again in every engine frame. The
 * fixture builds the chain, hands its joints and a target object to the solver and notes the bone
 * lengths; a test then moves the target, runs a frame and reads the joints' world positions. Poses
 * carry over from one frame to the next within a test, so a later goal is solved from wherever the
 * last one left the leg.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ik/Fabrik_Solver.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

namespace
{
// A leg: hip at height 1, knee and ankle below it, each a child of the one above.
class Fabrik_Solver_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
        // along; in the other order the lower joints would be shifted again.
        joints[1]->Get_Transform().Set_Position(Vec3{0, 0.5f, 0.05f});
        joints[2]->Get_Transform().Set_Position(Vec3{0, 0, 0});
        target = engine.Create_Object("Foot_Target");
        solver = root->Add_Component<Fabrik_Solver>();
        // The chain is listed from hip to ankle: the first joint stays fixed and the last is the
        // one brought to the target.
        for (Game_Object* j : joints)
            solver->Joints.emplace_back(j);
        solver->Target = target;
        // Measured before any frame runs, so these are the lengths of the rest pose: sqrt(0.5² +
        // 0.05²), about 0.5025 for each bone.
        rest_lengths = {Distance(0, 1), Distance(1, 2)};
    }

    Vec3 P(int i) const { return joints[size_t(i)]->Get_Transform().Position(); }
    float Distance(int a, int b) const { return Vec3::Distance(P(a), P(b)); }
    // The solver does its work inside the frame, so the joints hold the new pose only once this
    // returns.
    void Aim(Vec3 goal)
    {
        target->Get_Transform().Set_Position(goal);
        engine.Run_Frame(1.0 / 60);
    }

    Engine engine;
    Game_Object* root = nullptr;
    std::vector<Game_Object*> joints;
    Game_Object* target = nullptr;
    Fabrik_Solver* solver = nullptr;
    std::vector<float> rest_lengths;
};

TEST_F(Fabrik_Solver_Test, Reaches_Reachable_Targets_Keeping_Bone_Lengths_And_Root)
{
    // The farthest of these is about 0.95 from the hip, inside the 1.005 the two bones span
    // together. As the bones are equally long, no goal can be too near either.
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
    const Vec3 knee_local = joints[1]->Get_Transform().Local_Position();
    const Vec3 ankle_local = joints[2]->Get_Transform().Local_Position();
    Aim(Vec3{0, 0.4f, 0.5f});
    const Vec3 k = joints[1]->Get_Transform().Local_Position();
    const Vec3 a = joints[2]->Get_Transform().Local_Position();
    EXPECT_LT((k - knee_local).Magnitude(), 1e-4f);
    EXPECT_LT((a - ankle_local).Magnitude(), 1e-4f);
    // The hip must really have turned; a solver that did nothing would pass both checks above.
    EXPECT_GT(Quat::Angle(joints[0]->Get_Transform().Rotation(), Quat::Identity()), 1.0f);
}

TEST_F(Fabrik_Solver_Test, Unreachable_Target_Stretches_The_Chain_Straight_Towards_It)
{
    // Three units from the hip, about three times the leg's reach, and level with it. The
    // direction is straight along z, so the knee belongs at z 0.5025 and the ankle at z 1.005.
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
    // Compared exactly: even a tiny correction would show that the disabled solver still writes to
    // the joints.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(P(i), before[i]);
    solver->Set_Enabled(true);
    Aim(Vec3{0, 0.3f, 0.4f});
    EXPECT_LE(Vec3::Distance(P(2), Vec3{0, 0.3f, 0.4f}), 2.0f * solver->Tolerance);
}

// The knee bends towards the pole, even from a leg that hangs straight.
TEST_F(Fabrik_Solver_Test, Pole_Chooses_The_Side_The_Knee_Bends_To)
{
    for (float side : {1.0f, -1.0f})
    {
        // Undoes the turns of the previous side first, then places the joints from the top down,
        // so both sides start from the same straight leg.
        joints[0]->Get_Transform().Set_Rotation(Quat::Identity());
        joints[1]->Get_Transform().Set_Rotation(Quat::Identity());
        joints[0]->Get_Transform().Set_Position(Vec3{0, 1, 0});
        joints[1]->Get_Transform().Set_Position(Vec3{0, 0.5f, 0});
        joints[2]->Get_Transform().Set_Position(Vec3{0, 0, 0});
        // The straight bones are 0.5 long, not the 0.5025 of the rest pose, so the solver has to
        // measure them again.
        solver->Reset_Lengths();
        Game_Object* pole = engine.Create_Object("Pole");
        pole->Get_Transform().Set_Position(Vec3{0, 0.5f, side});
        solver->Pole = pole;
        // The goal lies on the line of the leg itself, so only the pole gives the knee a side to
        // go to.
        Aim(Vec3{0, 0.3f, 0});
        // Multiplying by the side makes one check serve both directions. With 0.7 between hip and
        // ankle and bones of 0.5, the knee stands out by sqrt(0.25 - 0.1225), about 0.36.
        EXPECT_GT(P(1).z * side, 0.1f) << "pole side " << side;
        EXPECT_NEAR(Distance(0, 1), 0.5f, 1e-4f);
        EXPECT_LE(Vec3::Distance(P(2), Vec3{0, 0.3f, 0}), 2.0f * solver->Tolerance);
        engine.Destroy(pole);
    }
}

TEST_F(Fabrik_Solver_Test, Destroyed_Joint_Or_Target_Stops_Solving_Without_Harm)
{
    engine.Destroy(target);
    // The target goes away at the end of this frame, so the next one is the first to run without
    // it.
    engine.Run_Frame(1.0 / 60);
    engine.Run_Frame(1.0 / 60); // no target: nothing to do
    Game_Object* new_target = engine.Create_Object("New_Target");
    new_target->Get_Transform().Set_Position(Vec3{0, 0.3f, 0.4f});
    solver->Target = new_target;
    engine.Destroy(joints[2]);
    engine.Run_Frame(1.0 / 60);
    // Taken after the frame that removed the ankle. From here on P(2) must not be called, as the
    // fixture still holds the plain pointer to the destroyed joint.
    const Vec3 knee = P(1);
    engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(P(1), knee);
}
} // namespace
