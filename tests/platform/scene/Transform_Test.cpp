#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

namespace
{
// Hears which objects' poses were said to change.
class Told_List : public Pose_Listener
{
public:
    void Pose_Changed(const Game_Object& object) override { told.push_back(object.Name()); }
    std::vector<std::string> told;
};

void Expect_Near(Vec3 a, Vec3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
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
        parent->Get_Transform().Set_Rotation(Quat::Euler(0.0f, 90.0f, 0.0f));
        parent->Get_Transform().Set_Local_Scale({2.0f, 2.0f, 2.0f});
        child->Get_Transform().Set_Local_Position({0.0f, 0.0f, 1.0f});
        grandchild->Get_Transform().Set_Local_Position({0.0f, 1.0f, 0.0f});
        for (Game_Object* o : {parent, child, grandchild})
            o->Get_Transform().Set_Pose_Listener(&listener);
        Settle();
    }
    // Reads every world pose, so each transform is clean again.
    void Settle()
    {
        grandchild->Get_Transform().Position();
        listener.told.clear();
    }

    Engine engine;
    Game_Object* parent = nullptr;
    Game_Object* child = nullptr;
    Game_Object* grandchild = nullptr;
    Told_List listener;
};

// World poses follow the parents: scaled, turned and moved by each in turn.
TEST_F(Transform_Test, World_Poses_Compose_Down_The_Hierarchy)
{
    // The parent turns z onto x and doubles: the child one metre ahead sits two metres right.
    Expect_Near(child->Get_Transform().Position(), {3.0f, 2.0f, -3.0f});
    Expect_Near(grandchild->Get_Transform().Position(), {3.0f, 4.0f, -3.0f});
    Expect_Near(grandchild->Get_Transform().Forward(), Vec3::Right());
    Expect_Near(grandchild->Get_Transform().Lossy_Scale(), {2.0f, 2.0f, 2.0f});
    // Setting a world position below a turned parent lands it there.
    grandchild->Get_Transform().Set_Position({0.0f, 0.0f, 0.0f});
    Expect_Near(grandchild->Get_Transform().Position(), {0.0f, 0.0f, 0.0f});
    Expect_Near(
        parent->Get_Transform().Inverse_Transform_Point(parent->Get_Transform().Transform_Point({1, 2, 3})),
        {1, 2, 3});
}

// Only a set that changes a value makes the transform and everything below it dirty, and the
// watcher hears of each of them once.
TEST_F(Transform_Test, Changed_Values_Tell_The_Subtree_Once)
{
    struct Case
    {
        const char* what;
        void (*set)(Transform&);
        std::vector<std::string> told;
    } cases[] = {
        {"same local position", [](Transform& t) { t.Set_Local_Position(t.Local_Position()); }, {}},
        {"same local scale", [](Transform& t) { t.Set_Local_Scale(t.Local_Scale()); }, {}},
        {"moved child",
         [](Transform& t) {
             t.Set_Local_Position({0.0f, 0.5f, 1.0f});
         },
         {"Child", "Grandchild"}},
        {"turned child",
         [](Transform& t) { t.Set_Local_Rotation(Quat::Euler(0.0f, 0.0f, 45.0f)); },
         {"Child", "Grandchild"}},
        {"moved twice before a read",
         [](Transform& t)
         {
             t.Set_Local_Position({0.0f, 0.0f, 3.0f});
             t.Set_Local_Position({0.0f, 0.0f, 4.0f});
         },
         {"Child", "Grandchild"}},
    };
    for (const Case& c : cases)
    {
        c.set(child->Get_Transform());
        EXPECT_EQ(listener.told, c.told) << c.what;
        Settle();
    }
    // A parent's move reaches the whole tree and changes what is read below.
    const Vec3 before = grandchild->Get_Transform().Position();
    parent->Get_Transform().Set_Position(parent->Get_Transform().Position() + Vec3{0.0f, 0.0f, 1.0f});
    EXPECT_EQ(listener.told, (std::vector<std::string>{"Parent", "Child", "Grandchild"}));
    Expect_Near(grandchild->Get_Transform().Position(), before + Vec3{0.0f, 0.0f, 1.0f});
}
} // namespace
