/*
 * Checks what colliders report without running a physics step: their world bounds under rotation,
 * scale and an offset center, and their entries in the type registry. Both tests walk a table, the
 * first building one object per row in a shared engine, the second looking types and fields up by
 * name. Renaming a listed type or field therefore fails here.
 */
#include "Physics_Fixture.h"

#include <functional>

#include "platform/reflect/Type_Registry.h"
#include "platform/scene/Game_Object.h"

namespace
{
class Collider_Test : public Physics_Fixture
{
};

void Expect_Near(Vec3 a, Vec3 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Collider_Test, Bounds_Follow_Rotation_Scale_And_Center)
{
    // The object stands at the origin, so min and max are world corners. The sphere row keeps the
    // default radius: 0.5 times the largest scale, 3, gives 1.5.
    struct Case
    {
        const char* name;
        std::function<Collider*(Game_Object&)> add;
        Vec3 euler, scale;
        Vec3 min, max;
    };
    const Case cases[] = {
        {"box turned 90 about y",
         [](Game_Object& o) -> Collider*
         {
             auto* c = o.Add_Component<Box_Collider>();
             // The turn swaps x and z, so the half extents 1, 0.5, 2 become 2, 0.5, 1.
             c->Size = {2, 1, 4};
             return c;
         },
         {0, 90, 0},
         {1, 1, 1},
         {-2, -0.5f, -1},
         {2, 0.5f, 1}},
        {"sphere scaled unevenly takes the largest axis",
         [](Game_Object& o) -> Collider* { return o.Add_Component<Sphere_Collider>(); },
         {0, 0, 0},
         {1, 3, 2},
         {-1.5f, -1.5f, -1.5f},
         {1.5f, 1.5f, 1.5f}},
        // The radius grows with the larger cross axis, the center with the scale.
        {"capsule along z moved by its center",
         [](Game_Object& o) -> Collider*
         {
             auto* c = o.Add_Component<Capsule_Collider>();
             c->Radius = 0.25f;
             c->Height = 2;
             c->Direction = Capsule_Collider::e_Direction::Z_Axis;
             // Scaled by 2 in y, the center goes to y = 2 and the radius to 0.5, hence 1.5 to 2.5.
             // The height counts the round ends and z is not scaled, so z runs from -1 to 1.
             c->Center = {0, 1, 0};
             return c;
         },
         {0, 0, 0},
         {1, 2, 1},
         {-0.5f, 1.5f, -1},
         {0.5f, 2.5f, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Game_Object* o = engine->Create_Object(c.name);
        o->Get_Transform().Set_Euler_Angles(c.euler);
        o->Get_Transform().Set_Local_Scale(c.scale);
        // The shape fields are set after the component is added, so the bounds must reflect their
        // present values, not those at creation.
        const Bounds b = c.add(*o)->Bounds();
        Expect_Near(b.Min, c.min);
        Expect_Near(b.Max, c.max);
    }
}

TEST_F(Collider_Test, Scene_Types_Are_Registered_With_Their_Fields)
{
    const std::pair<const char*, std::vector<const char*>> types[] = {
        {"Box_Collider", {"Is_Trigger", "Center", "Size"}},
        {"Sphere_Collider", {"Is_Trigger", "Center", "Radius"}},
        {"Capsule_Collider", {"Is_Trigger", "Center", "Radius", "Height", "Direction"}},
        {"Rigid_Body", {"Mass", "Is_Kinematic", "Use_Gravity", "Drag", "Angular_Drag"}},
        {"Character_Joint",
         {"Connected_Body", "Anchor", "Axis", "Swing_Limit", "Twist_Limit", "Enable_Collision"}},
    };
    for (auto& [name, fields] : types)
    {
        SCOPED_TRACE(name);
        const Component_Type* t = Type_Registry::Find(name);
        // Fatal, because t is dereferenced below; the remaining types are then not looked at.
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t->create, nullptr);
        for (const char* f : fields)
            EXPECT_NE(t->Find_Field(f), nullptr) << f;
    }
    // Scene references may name the base type.
    ASSERT_NE(Type_Registry::Find("Collider"), nullptr);
    Box_Collider box;
    // A derived collider must pass as its base type.
    EXPECT_TRUE(Type_Registry::Find("Collider")->is_instance(&box));
}
} // namespace
