/*
 * Clones object trees with Engine::Instantiate and checks that plain values carry over, references
 * into the tree move to the matching parts of the copy, and references out of it stay as they are.
 * The fixture builds one template whose probe components hold the kinds of field to be copied,
 * listed in their Reflect functions. The tests clone that template and compare the copy with the
 * original. The last test repeats this for a component that does not start its object, and also
 * reaches its fields by path and from scene text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/reflect/Reflection.h"
#include "platform/reflect/Reflection_Json.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scene_Loader.h"

namespace
{
// Holds references inside a plain struct, which Copy_Probe keeps in a list, so a copy has to look
// through the list and then the struct to redirect them.
struct Copy_Link
{
    Ref<Game_Object> Object;
    Ref<Component> Part;
    static void Reflect(Reflector& r)
    {
        r.Field("Object", &Copy_Link::Object);
        r.Field("Part", &Copy_Link::Part);
    }
};

class Copy_Probe : public Component
{
public:
    float Speed = 0.0f;
    std::string Label;
    Ref<Game_Object> Child;
    Ref<Game_Object> Outside;
    Ref<Copy_Probe> Child_Probe;
    std::vector<Ref<Game_Object>> Objects;
    std::vector<Copy_Link> Links;
    Scene_Callback On_Stomp;
    // Not listed in Reflect: it counts the Awake calls of this very instance, so 1 means woken
    // exactly once.
    int Awakes = 0;

    static void Reflect(Reflector& r)
    {
        r.Field("Speed", &Copy_Probe::Speed);
        r.Field("Label", &Copy_Probe::Label);
        r.Field("Child", &Copy_Probe::Child);
        r.Field("Outside", &Copy_Probe::Outside);
        r.Field("Child_Probe", &Copy_Probe::Child_Probe);
        r.Field("Objects", &Copy_Probe::Objects);
        r.Field("Links", &Copy_Probe::Links);
        r.Field("On_Stomp", &Copy_Probe::On_Stomp);
        // On_Stomp holds its method as text, and this ties the text "Stomp" to the function.
        r.Method("Stomp", &Copy_Probe::Stomp);
    }
    void Stomp() {}
    void Awake() override { ++Awakes; }
};
STOMP_REGISTER_LOCAL_COMPONENT(Copy_Probe);

// A class whose Component part does not start the object: its fields are found from the
// distance between the two, which a copy and a field path must both get right.
struct Probe_Counter
{
    // The virtual destructor and the array give this base a size of its own, so it takes up room
    // in front of Component.
    virtual ~Probe_Counter() = default;
    // Distinct values other than zero, so a field written at the wrong offset would show here.
    double counted[3] = {7, 8, 9};
};

// The order of the bases matters: with Component first, the distance under test would disappear.
class Offset_Probe : public Probe_Counter, public Component
{
public:
    float Speed = 0.0f;
    std::string Label;
    Ref<Game_Object> Child;

    static void Reflect(Reflector& r)
    {
        r.Field("Speed", &Offset_Probe::Speed);
        r.Field("Label", &Offset_Probe::Label);
        r.Field("Child", &Offset_Probe::Child);
    }
};
// The scene text in the last test names this type as "Offset_Probe", which the loader has to look
// up.
STOMP_REGISTER_LOCAL_COMPONENT(Offset_Probe);

// A template whose root refers to its own child and to an object outside it.
class Object_Copier_Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        outside = engine.Create_Object("Outside");
        tmpl = engine.Create_Object("Template");
        tmpl->Set_Tag("Crushable");
        tmpl->Set_Layer(2);
        tmpl->Get_Transform().Set_Local_Position({1, 2, 3});
        tmpl->Get_Transform().Set_Local_Scale({2, 2, 2});
        child = engine.Create_Object("Child", tmpl);
        // The child is switched off here and its probe below, so that a copy which ignored either
        // flag would be noticed.
        child->Set_Active(false);
        root_probe = tmpl->Add_Component<Copy_Probe>();
        child_probe = child->Add_Component<Copy_Probe>();
        child_probe->Set_Enabled(false);

        root_probe->Speed = 4.5f;
        root_probe->Label = "root";
        root_probe->Child = child;
        root_probe->Outside = outside;
        root_probe->Child_Probe = child_probe;
        // One entry for each case: inside the tree, outside it, empty, and the root itself.
        root_probe->Objects = {child, outside, nullptr, tmpl};
        root_probe->Links = {{child, child_probe}, {outside, nullptr}};
        // A callback carries two references, its target and its object argument, and both have to
        // be redirected.
        root_probe->On_Stomp.target = child_probe;
        root_probe->On_Stomp.method = "Stomp";
        root_probe->On_Stomp.arg.kind = Variant::Kind::Object;
        root_probe->On_Stomp.arg.object = child;
    }

    // The pointers below belong to objects made through this engine; the tests never delete them.
    Engine engine;
    Game_Object* outside = nullptr;
    Game_Object* tmpl = nullptr;
    Game_Object* child = nullptr;
    Copy_Probe* root_probe = nullptr;
    Copy_Probe* child_probe = nullptr;
};

TEST_F(Object_Copier_Test, Copies_The_Tree_And_Every_Field)
{
    Game_Object* copy = engine.Instantiate(*tmpl);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, tmpl);
    EXPECT_EQ(copy->Name(), "Template");
    EXPECT_EQ(copy->Tag(), "Crushable");
    EXPECT_EQ(copy->Layer(), 2);
    EXPECT_EQ(copy->Get_Transform().Local_Position(), Vec3(1, 2, 3));
    EXPECT_EQ(copy->Get_Transform().Local_Scale(), Vec3(2, 2, 2));
    // No parent was passed to Instantiate, so the copy is a root.
    EXPECT_EQ(copy->Parent(), nullptr);
    ASSERT_EQ(copy->Child_Count(), 1u);
    Game_Object* copy_child = copy->Child(0);
    EXPECT_EQ(copy_child->Name(), "Child");
    EXPECT_FALSE(copy_child->Active_Self());

    auto* p = copy->Get_Component<Copy_Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, root_probe);
    EXPECT_FLOAT_EQ(p->Speed, 4.5f);
    EXPECT_EQ(p->Label, "root");
    EXPECT_EQ(p->Awakes, 1); // constructed once, as a live object
    EXPECT_FALSE(copy_child->Get_Component<Copy_Probe>()->Enabled());
    EXPECT_EQ(root_probe->Awakes, 1); // the original is left alone
}

TEST_F(Object_Copier_Test, References_Inside_Point_Into_The_Copy_And_Outside_Ones_Stay)
{
    Game_Object* copy = engine.Instantiate(*tmpl);
    Game_Object* copy_child = copy->Child(0);
    auto* copy_child_probe = copy_child->Get_Component<Copy_Probe>();
    auto* p = copy->Get_Component<Copy_Probe>();

    EXPECT_EQ(p->Child.Get(), copy_child);
    EXPECT_EQ(p->Outside.Get(), outside);
    EXPECT_EQ(p->Child_Probe.Get(), copy_child_probe);
    // The empty entry must keep its place; if it were dropped, the root reference would no longer
    // be at index 3.
    ASSERT_EQ(p->Objects.size(), 4u);
    EXPECT_EQ(p->Objects[0].Get(), copy_child);
    EXPECT_EQ(p->Objects[1].Get(), outside);
    EXPECT_FALSE(p->Objects[2].Is_Set());
    EXPECT_EQ(p->Objects[3].Get(), copy);
    ASSERT_EQ(p->Links.size(), 2u);
    EXPECT_EQ(p->Links[0].Object.Get(), copy_child);
    EXPECT_EQ(p->Links[0].Part.Get(), copy_child_probe);
    EXPECT_EQ(p->Links[1].Object.Get(), outside);
    EXPECT_EQ(p->On_Stomp.target.Get(), copy_child_probe);
    EXPECT_EQ(p->On_Stomp.method, "Stomp");
    // The argument is a reference too: it pointed at the template's child and now points at the
    // copy's.
    EXPECT_EQ(p->On_Stomp.arg.object, copy_child);

    // The template keeps its own targets.
    EXPECT_EQ(root_probe->Child.Get(), child);
    // Redirecting must write to the copy alone; a change to the source would break the template
    // for the next clone.
    EXPECT_EQ(root_probe->On_Stomp.target.Get(), child_probe);
}

TEST_F(Object_Copier_Test, A_Copy_Under_The_Original_Holds_One_Copy_Of_The_Tree)
{
    // The new parent is itself part of the tree being copied. If the copy were attached first and
    // the children listed afterwards, the copy would find itself below Child and be copied again.
    Game_Object* copy = engine.Instantiate(*tmpl, child);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), child);
    ASSERT_EQ(copy->Child_Count(), 1u);
    // No grandchild: the copied Child did not take the new copy along.
    EXPECT_EQ(copy->Child(0)->Child_Count(), 0u);
    EXPECT_EQ(copy->Get_Component<Copy_Probe>()->Child.Get(), copy->Child(0));
}

TEST_F(Object_Copier_Test, A_Destroyed_Target_Stays_Empty_In_The_Copy)
{
    engine.Destroy(outside);
    // The frame runs between Destroy and the copy so that the destruction has been carried out by
    // then.
    engine.Run_Frame(0.0);
    Game_Object* copy = engine.Instantiate(*tmpl);
    auto* p = copy->Get_Component<Copy_Probe>();
    EXPECT_EQ(p->Outside.Get(), nullptr);
    // The list entry is still there but leads to nothing, and the live reference to the child is
    // redirected as usual.
    EXPECT_EQ(p->Objects[1].Get(), nullptr);
    EXPECT_EQ(p->Child.Get(), copy->Child(0));
}
} // namespace

TEST_F(Object_Copier_Test, A_Component_Not_First_In_Its_Class_Copies_And_Resolves_Its_Own_Fields)
{
    auto* probe = tmpl->Add_Component<Offset_Probe>();
    // Compares the address of the Component part with that of the whole object. If they were
    // equal, the rest of the test would prove nothing about the distance between them.
    ASSERT_NE(static_cast<void*>(static_cast<Component*>(probe)), static_cast<void*>(probe));
    probe->Speed = 2.5f;
    // Text of this length is kept outside the string object, so a bytewise copy would leave two
    // strings sharing one buffer.
    probe->Label = "a label longer than any short string buffer";
    probe->Child = child;

    Game_Object* copy = engine.Instantiate(*tmpl);
    auto* p = copy->Get_Component<Offset_Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->Speed, 2.5f);
    EXPECT_EQ(p->Label, probe->Label);
    EXPECT_EQ(p->Child.Get(), copy->Child(0));
    EXPECT_EQ(p->counted[0], 7.0); // the other base is left as it was made
    EXPECT_EQ(p->counted[2], 9.0);

    const Type_Info* type = nullptr;
    void* address = nullptr;
    std::string error;
    ASSERT_TRUE(Resolve_Field_Path(p, "Speed", type, address, error)) << error;
    // The path must lead to the exact member of the copy; leaving out the distance between the
    // bases would give an address beside it.
    EXPECT_EQ(address, static_cast<void*>(&p->Speed));
    ASSERT_TRUE(Resolve_Field_Path(p, "Label", type, address, error)) << error;
    EXPECT_EQ(address, static_cast<void*>(&p->Label));

    // A scene file sets the same fields.
    auto parsed = Scene_Loader::Parse_Text(
        "offset.json",
        R"({"objects": [{"name": "Loaded", "components": [{"type": "Offset_Probe", "Speed": 3.5,
            "Label": "read from a file, longer than a short string"}]}]})",
        error);
    ASSERT_NE(parsed, nullptr) << error;
    Scene scene("Offset", 99, engine);
    // Here the fields are set from text on a newly made component, not copied from a live one, so
    // the distance has to be right on this way too.
    ASSERT_TRUE(Scene_Loader::Build(engine, *parsed, scene, error)) << error;
    auto* loaded = scene.Root(0)->Get_Component<Offset_Probe>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FLOAT_EQ(loaded->Speed, 3.5f);
    EXPECT_EQ(loaded->Label, "read from a file, longer than a short string");
    // Still the value from construction, so setting the fields did not spill into the other base.
    EXPECT_EQ(loaded->counted[1], 8.0);
}
