/*
 * Drives the object model through an Engine and checks what callers may rely on: how Euler angles
 * combine and read back, how poses survive a change of parent, in what order searches answer, and
 * when destroyed things are really gone. Tests on the fixture get a fresh engine each, build a
 * small tree, change it and search again. Destroying and unloading just queue work until
 * Run_Frame, so raw pointers to queued objects are used before that call and Refs after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Async_Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace
{
class Marker : public Component
{
public:
    int Id = 0;
    static void Reflect(Reflector& r) { r.Field("Id", &Marker::Id); }
};
STOMP_REGISTER_LOCAL_COMPONENT(Marker);

// Derived from Marker so that searches for the base type have to find it too; it adds no field and
// passes reflection on, so Id stays described in one place.
class Other_Marker : public Marker
{
public:
    static void Reflect(Reflector& r) { Marker::Reflect(r); }
};
STOMP_REGISTER_LOCAL_COMPONENT(Other_Marker);

void Expect_Near(Vec3 a, Vec3 b, float eps = 1e-3f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Euler_Angles, Applied_Z_Then_X_Then_Y)
{
    // z 90 turns +x to +y; x 90 then turns +y to +z; y 90 then turns +z to +x.
    Quat q = Quat::Euler(90, 90, 90);
    Expect_Near(q * Vec3::Right(), Vec3::Right());
    // Only about y: forward turns to the right.
    Expect_Near(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
}

// The x angle reads back near 0 to 90 or 270 to 360, the others from 0 up to 360. So -30 becomes
// 330 and 370 becomes 10, while an x of 100 passes the pole and returns as 180 - 100 = 80 with y
// and z each turned by 180.
TEST(Euler_Angles, Read_Back_In_Engine_Ranges)
{
    struct Case
    {
        Vec3 in, out;
    };
    const Case cases[] = {
        {{30, 0, 0}, {30, 0, 0}},         {{-30, 0, 0}, {330, 0, 0}},    {{10, 20, 30}, {10, 20, 30}},
        {{-45, -90, 10}, {315, 270, 10}}, {{100, 0, 0}, {80, 180, 180}}, {{0, 370, 0}, {0, 10, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        Vec3 e = Quat::Euler(c.in).Euler_Angles();
        // The tolerance is in degrees and wider than the default, as the angles have been through
        // a quaternion and back.
        Expect_Near(e, c.out, 0.05f);
        // And the read-back angles describe the same rotation.
        EXPECT_LT(Quat::Angle(Quat::Euler(e), Quat::Euler(c.in)), 0.05f);
    }
}

class Scene_Model_Test : public ::testing::Test
{
protected:
    Engine engine;
};

TEST_F(Scene_Model_Test, Reparenting_Keeps_The_World_Pose)
{
    Game_Object* parent = engine.Create_Object("Parent");
    parent->Get_Transform().Set_Position({1, 2, 3});
    parent->Get_Transform().Set_Euler_Angles({0, 90, 0});
    parent->Get_Transform().Set_Local_Scale({2, 2, 2});
    Game_Object* child = engine.Create_Object("Child");
    child->Get_Transform().Set_Position({5, 0, 0});
    // The child keeps its world scale of 1 below a parent scaled by 2, so its local values have to
    // be recomputed here.
    child->Set_Parent(parent);
    Expect_Near(child->Get_Transform().Position(), {5, 0, 0});
    Expect_Near(child->Get_Transform().Lossy_Scale(), {1, 1, 1});
    parent->Get_Transform().Set_Position({0, 0, 0});
    // The child stood at (5, 0, 0) - (1, 2, 3) = (4, -2, -3) from the parent. Turn and scale do
    // not change in this move, so with the parent at the origin that offset is the child's world
    // position.
    Expect_Near(child->Get_Transform().Position(), {4, -2, -3});
    child->Set_Parent(nullptr);
    Expect_Near(child->Get_Transform().Position(), {4, -2, -3});
    // Without a parent the child is a root of the main scene again, beside Parent.
    EXPECT_EQ(engine.Main_Scene()->Root_Count(), 2u);
}

TEST_F(Scene_Model_Test, Lookups_Walk_Children_Depth_First_Pre_Order)
{
    Game_Object* root = engine.Create_Object("Root");
    Game_Object* a = engine.Create_Object("A", root);
    Game_Object* a1 = engine.Create_Object("A1", a);
    Game_Object* b = engine.Create_Object("B", root);
    a->Add_Component<Marker>()->Id = 1;
    a1->Add_Component<Marker>()->Id = 2;
    b->Add_Component<Other_Marker>()->Id = 3;
    // Added last but expected first: the order comes from the tree, not from when a component was
    // added.
    root->Add_Component<Marker>()->Id = 0;

    auto ids = [](const std::vector<Marker*>& v)
    {
        std::vector<int> out;
        for (auto* m : v)
            out.push_back(m->Id);
        return out;
    };
    EXPECT_EQ(ids(root->Get_Components_In_Children<Marker>()), (std::vector<int>{0, 1, 2, 3}));
    // Switching A off hides its whole subtree, so ids 1 and 2 both drop out, although A1 itself
    // was not touched.
    a->Set_Active(false);
    EXPECT_EQ(ids(root->Get_Components_In_Children<Marker>()), (std::vector<int>{0, 3}));
    EXPECT_EQ(ids(root->Get_Components_In_Children<Marker>(true)), (std::vector<int>{0, 1, 2, 3}));
    // The search upwards starts at the object itself: A1 answers with its own marker, not A's,
    // even while A is switched off.
    EXPECT_EQ(a1->Get_Component_In_Parent<Marker>()->Id, 2);
    EXPECT_EQ(b->Get_Component_In_Parent<Marker>()->Id, 3);
    // Find_Child takes a path below the object, Find on the scene one that starts at a root's
    // name. The inactive A is still found.
    EXPECT_EQ(root->Find_Child("A/A1"), a1);
    EXPECT_EQ(engine.Main_Scene()->Find("Root/B"), b);
    EXPECT_EQ(a1->Path(), "Root/A/A1");
}

// A list rebuilt in one frame: the old entries are destroyed at the frame's end, the new ones
// carry the same names, and a path finds what the list now holds.
TEST_F(Scene_Model_Test, A_Path_Finds_The_Entry_Not_Being_Destroyed_Before_One_That_Is)
{
    Game_Object* list = engine.Create_Object("List");
    Game_Object* old_entry = engine.Create_Object("Entry", list);
    Game_Object* old_leaf = engine.Create_Object("Leaf", old_entry);
    // Only queues the entry: it stays in the tree until a frame runs, so for the rest of this test
    // two children can share the name.
    engine.Destroy(old_entry);
    EXPECT_EQ(list->Find_Child("Entry/Leaf"), old_leaf) << "nothing else has the name yet";
    Game_Object* new_entry = engine.Create_Object("Entry", list);
    Game_Object* new_leaf = engine.Create_Object("Leaf", new_entry);
    EXPECT_EQ(list->Find_Child("Entry"), new_entry);
    // The choice has to be made at each step of the path: going into the old Entry would end at
    // the old Leaf.
    EXPECT_EQ(engine.Main_Scene()->Find("List/Entry/Leaf"), new_leaf);
}

// Scene order first, then depth-first pre-order within a scene, a derived type answering for
// its base; asked by type or by registered type, the answer is the same.
TEST_F(Scene_Model_Test, First_Object_Of_A_Type_Follows_Scene_Then_Tree_Order)
{
    Scene* first = engine.Create_Scene("First");
    Scene* second = engine.Create_Scene("Second");
    // Created before anything in the first scene, so an answer by creation order would wrongly
    // give 3.
    engine.Create_Object("Later", nullptr, second)->Add_Component<Marker>()->Id = 3;
    Game_Object* a = engine.Create_Object("A", nullptr, first);
    Game_Object* deep = engine.Create_Object("Deep", engine.Create_Object("A1", a));
    deep->Add_Component<Other_Marker>()->Id = 1;
    Game_Object* b = engine.Create_Object("B", nullptr, first);
    b->Add_Component<Marker>()->Id = 2;
    auto first_id = [&]
    {
        Marker* by_type = engine.Find_First_Object_Of_Type<Marker>();
        EXPECT_EQ(by_type, engine.Find_First_Object_Of_Type(Component_Type_Of<Marker>()));
        // 0 stands for nothing found, which is why the ids in this test start at 1.
        return by_type ? by_type->Id : 0;
    };
    EXPECT_EQ(first_id(), 1) << "the first root's grandchild comes before the second root";
    deep->Set_Active(false);
    EXPECT_EQ(first_id(), 2);
    b->Set_Active(false);
    EXPECT_EQ(first_id(), 3) << "the first scene has none left active";
    // The one Other_Marker sits on Deep, which is inactive; the plain Marker still active must not
    // answer for the derived type.
    EXPECT_EQ(engine.Find_First_Object_Of_Type<Other_Marker>(), nullptr);
}

TEST_F(Scene_Model_Test, First_Active_Object_Of_A_Type_Skips_Inactive_And_Unloading_Scenes)
{
    Scene* first = engine.Create_Scene("First");
    Scene* second = engine.Create_Scene("Second");
    Game_Object* hidden = engine.Create_Object("Hidden", nullptr, first);
    hidden->Add_Component<Other_Marker>()->Id = 1;
    hidden->Set_Active(false);
    engine.Create_Object("Shown", nullptr, second)->Add_Component<Other_Marker>()->Id = 2;
    ASSERT_NE(engine.Find_First_Object_Of_Type<Other_Marker>(), nullptr);
    EXPECT_EQ(engine.Find_First_Object_Of_Type<Other_Marker>()->Id, 2);
    // No frame runs after this, so the scene still exists; being queued for unloading is enough to
    // take its objects out of the search.
    engine.Unload_Scene_Async(second);
    EXPECT_EQ(engine.Find_First_Object_Of_Type<Other_Marker>(), nullptr);
    EXPECT_EQ(engine.Find_First_Object_Of_Type(Component_Type_Of<Other_Marker>()), nullptr);
}

TEST_F(Scene_Model_Test, Destroy_Is_Deferred_And_Handles_Report_It)
{
    Game_Object* root = engine.Create_Object("Root");
    Game_Object* child = engine.Create_Object("Child", root);
    Ref<Marker> marker(child->Add_Component<Marker>());
    Ref<Game_Object> child_ref(child);
    // Refs copied into a container must report the loss just as the single ones do.
    std::vector<Ref<Game_Object>> list{Ref<Game_Object>(root), child_ref};
    engine.Destroy(child);
    engine.Destroy(root); // parent and child both queued: no double free
    EXPECT_TRUE(child_ref);
    EXPECT_EQ(root->Child_Count(), 1u);
    // The queue is worked off here. From now on root and child point to freed objects, and only
    // the Refs may be asked.
    engine.Run_Frame(1.0 / 60);
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(marker);
    for (auto& r : list)
        EXPECT_EQ(r.Get(), nullptr);
    EXPECT_EQ(engine.Main_Scene()->Root_Count(), 0u);
}

TEST_F(Scene_Model_Test, Unloading_A_Scene_Completes_On_A_Later_Frame)
{
    Scene* level = engine.Create_Scene("Level");
    Ref<Game_Object> obj(engine.Create_Object("Thing", nullptr, level));
    Ref<Scene> handle(level);
    // The operation is kept to watch its progress: not done while the object is still alive, done
    // after the next frame, when the Refs to the object and the scene are empty.
    auto op = engine.Unload_Scene_Async(level);
    EXPECT_FALSE(op->done);
    EXPECT_TRUE(obj);
    engine.Run_Frame(1.0 / 60);
    EXPECT_TRUE(op->done);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(handle);
}
} // namespace
