/*
 * Checks how a change to one transform spreads down a chain of parent, child and grandchild, and
 * that the world poses read afterwards are exact. The fixture builds the chain with uneven
 * rotations and scales, and a listener collects the names of the objects whose poses were said to
 * change. A test clears that list, makes a set and looks at who was told. Poses are compared bit
 * for bit with ones derived afresh through Child_Pose, so even a rounding difference fails.
 * Reading a world position brings a pose up to date, which has to come before a change whose
 * reports are counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace
{
// Hears which objects' poses were said to change.
class Told_List : public Pose_Listener
{
public:
    void Pose_Changed(const Game_Object& object, void*) override { told.push_back(object.Name()); }
    void Listen_To(Game_Object& o) { o.Get_Transform().Set_Pose_Listener(this); }
    std::vector<std::string> told;
};

template <class T> bool Same_Bits(const T& a, const T& b)
{
    // Compares bytes, not values: 0 and -0 are equal under == but differ here, while a NaN, which
    // == calls unequal to itself, matches a copy with the same bits. This suits types without
    // padding, whose bytes could differ between equal values.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

class Transform_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        parent = engine.Create_Object("Parent");
        child = engine.Create_Object("Child", parent);
        grandchild = engine.Create_Object("Grandchild", child);
        parent->Get_Transform().Set_Position({1.0f, 2.0f, -3.0f});
        parent->Get_Transform().Set_Rotation(Quat::Euler(10.0f, 35.0f, -20.0f));
        parent->Get_Transform().Set_Local_Scale({1.5f, 0.5f, 2.0f});
        child->Get_Transform().Set_Position({0.3f, 1.1f, 0.7f});
        child->Get_Transform().Set_Rotation(Quat::Euler(5.0f, -60.0f, 12.0f));
        grandchild->Get_Transform().Set_Local_Position({0.0f, -0.4f, 0.2f});
        for (Game_Object* o : {parent, child, grandchild})
        {
            listener.Listen_To(*o);
            o->Get_Transform().Position(); // all clean
        }
    }

    Engine engine;
    Game_Object* parent = nullptr;
    Game_Object* child = nullptr;
    Game_Object* grandchild = nullptr;
    Told_List listener;
};

// Setting a transform to what it already holds changes nothing and tells no one; any other
// bits, -0 for 0 included, are a change for it and everything below.
TEST_F(Transform_Test, Only_Sets_That_Change_The_Local_Bits_Dirty_The_Subtree)
{
    Transform& root = parent->Get_Transform();
    listener.told.clear();
    // The parent has nothing above it, so its world position is its local one and writing it back
    // gives the same bits.
    root.Set_Position(root.Position());
    root.Set_Rotation(root.Rotation());
    EXPECT_TRUE(listener.told.empty());

    struct Case
    {
        const char* what;
        Vec3 from, to;
        bool told;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"same", {0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 2.0f}, false},
        {"minus zero", {0.0f, 1.0f, 2.0f}, {-0.0f, 1.0f, 2.0f}, true},
        {"same NaN", {nan, 1.0f, 2.0f}, {nan, 1.0f, 2.0f}, false},
        {"moved", {0.0f, 1.0f, 2.0f}, {0.0f, 1.0f, 2.5f}, true},
    };
    for (const Case& c : cases)
    {
        root.Set_Position(c.from);
        // Reading the lowest pose settles the whole chain after the set of c.from, so the list
        // cleared next holds only what the set of c.to causes.
        grandchild->Get_Transform().Position(); // all clean again
        listener.told.clear();
        root.Set_Position(c.to);
        EXPECT_TRUE(Same_Bits(root.Local_Position(), c.to)) << c.what;
        // A real change to the parent reaches three objects: itself, the child and the grandchild.
        EXPECT_EQ(listener.told.size(), c.told ? 3u : 0u) << c.what;
    }
}

// A set that changed nothing leaves poses below that match a fresh derivation bit for bit.
TEST_F(Transform_Test, Skipped_Sets_Leave_Poses_As_A_Fresh_Derivation_Gives_Them)
{
    Transform& t = child->Get_Transform();
    for (int i = 0; i < 20; ++i)
    {
        t.Set_Position(t.Position());
        t.Set_Rotation(t.Rotation());
        // The parent moves by 0.01 each round, so the next write-back of the child's world pose
        // goes through a new parent pose. Whether or not that gives the same local bits, the
        // grandchild's pose must stay right.
        parent->Get_Transform().Set_Position(parent->Get_Transform().Position() + Vec3{0.01f, 0.0f, 0.0f});
    }
    const Transform::Pose cached = grandchild->Get_Transform().World();
    // Deriving everything again from the local values.
    const Transform& p = parent->Get_Transform();
    // With no parent above, the top object's world pose is just its local values, so the
    // derivation starts without asking World().
    const Transform::Pose root{p.Local_Position(), p.Local_Rotation(), p.Local_Scale()};
    const Transform::Pose c =
        Transform::Child_Pose(root, t.Local_Position(), t.Local_Rotation(), t.Local_Scale());
    const Transform& g = grandchild->Get_Transform();
    const Transform::Pose fresh =
        Transform::Child_Pose(c, g.Local_Position(), g.Local_Rotation(), g.Local_Scale());
    EXPECT_TRUE(Same_Bits(cached.position, fresh.position));
    EXPECT_TRUE(Same_Bits(cached.rotation, fresh.rotation));
    EXPECT_TRUE(Same_Bits(cached.scale, fresh.scale));
}

// A placed pose with its world pose given: that pose is the transform's, the ones below are
// derived from it, and everything below hears of the change.
TEST_F(Transform_Test, Placing_With_A_World_Pose_Keeps_It_And_Dirties_Below)
{
    Transform& t = child->Get_Transform();
    const Vec3 position{0.1f, 0.2f, 0.3f};
    const Quat rotation = Quat::Euler(0.0f, 90.0f, 0.0f);
    const Transform::Pose world =
        Transform::Child_Pose(parent->Get_Transform().World(), position, rotation, t.Local_Scale());
    listener.told.clear();
    t.Place_Local(position, rotation, world);
    EXPECT_EQ(listener.told, (std::vector<std::string>{"Child", "Grandchild"}));
    EXPECT_TRUE(Same_Bits(t.Position(), world.position));
    const Transform& g = grandchild->Get_Transform();
    const Transform::Pose below =
        Transform::Child_Pose(world, g.Local_Position(), g.Local_Rotation(), g.Local_Scale());
    EXPECT_TRUE(Same_Bits(g.Position(), below.position));
    EXPECT_TRUE(Same_Bits(g.Rotation(), below.rotation));
    listener.told.clear();
    // The same arguments a second time change nothing, so the listener stays silent.
    t.Place_Local(position, rotation, world);
    EXPECT_TRUE(listener.told.empty());
}
} // namespace
