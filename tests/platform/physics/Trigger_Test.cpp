#include "Physics_Fixture.h"

#include "platform/physics/Pose_Tracker.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Transform.h"
#include "platform/util/Log_Capture.h"

#include <algorithm>
#include <functional>

// The definition of the pointer that the header declares; SetUp aims it at the running test's log.
std::vector<std::string>* Trigger_Probe::s_Log = nullptr;
STOMP_REGISTER_LOCAL_COMPONENT(Trigger_Probe);

namespace
{
using Log = std::vector<std::string>;

// Sorts a copy, so logs compare alike whatever the order of calls. Repeated entries are kept, so a
// call delivered twice still fails the comparison.
Log Sorted(Log l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// Destroys whatever it touches at once, in the middle of the delivery.
class Crusher : public Component
{
public:
    static void Reflect(Reflector&) {}
    void On_Trigger_Enter(Collider& other) override { Engine::Get().Destroy_Immediate(&other.Object()); }
};
STOMP_REGISTER_LOCAL_COMPONENT(Crusher);

// Switches its own volume off when stepped on, as a finish block does.
class Switch_Off_On_Enter : public Component
{
public:
    static void Reflect(Reflector&) {}
    void On_Trigger_Enter(Collider&) override { Get_Component<Collider>()->Set_Enabled(false); }
};
STOMP_REGISTER_LOCAL_COMPONENT(Switch_Off_On_Enter);

class Trigger_Test : public Physics_Fixture
{
protected:
    // A foot-sized kinematic trigger, as the character carries it.
    Rigid_Body* Foot(Vec3 position, const std::string& name = "Foot")
    {
        // The half height of 0.05 is what the tests' positions build on: above a box whose top is
        // at 0.5, a foot at y = 0.5 reaches down to 0.45 and touches, while one at 1.2 is clear.
        Box_Collider* c = Box(name, position, {0.2f, 0.1f, 0.3f}, true, Body_Kind::Kinematic);
        // The body is returned and not the collider, because tests move the foot through
        // Move_Position.
        return c->Get_Component<Rigid_Body>();
    }
};

TEST_F(Trigger_Test, Kinematic_Foot_Enters_And_Leaves_A_Static_Box)
{
    Box("Car", {0, 0.25f, 2}, {1, 0.5f, 1});
    Rigid_Body* foot = Foot({0, 1, 0});
    Step(3);
    EXPECT_TRUE(Take_Log().empty());

    // Lowered onto the car: both sides hear of it in the step that made them touch.
    foot->Move_Position({0, 0.5f, 2});
    Step();
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Car.Enter:Foot", "Foot.Enter:Car"}));
    // The position asked for has reached the transform by the end of the step.
    EXPECT_FLOAT_EQ(foot->Get_Transform().Position().y, 0.5f);

    // Moving about inside reports nothing more.
    for (int i = 0; i < 10; ++i)
    {
        // z runs from 2 to 2.18 and the foot's half length is 0.15, so it gets to 2.33 at most and
        // stays over the car, which ends at 2.5.
        foot->Move_Position({0, 0.45f, 2 + 0.02f * i});
        Step();
    }
    EXPECT_TRUE(Take_Log().empty());

    foot->Move_Position({0, 1.2f, 2});
    Step();
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Car.Exit:Foot", "Foot.Exit:Car"}));
    Step(5);
    EXPECT_TRUE(Take_Log().empty());
    // The log would stay silent about a pair that was never dropped, so the count is checked too.
    EXPECT_EQ(World().Trigger_Pair_Count(), 0u);
}

TEST_F(Trigger_Test, Every_Pair_With_Something_Moving_Is_Detected)
{
    struct Case
    {
        Body_Kind trigger_kind, other_kind;
        bool other_is_trigger;
        bool expect;
    };
    const Case cases[] = {
        {Body_Kind::Kinematic, Body_Kind::Static, false, true},
        {Body_Kind::Static, Body_Kind::Kinematic, false, true},
        {Body_Kind::Kinematic, Body_Kind::Kinematic, false, true},
        {Body_Kind::Kinematic, Body_Kind::Kinematic, true, true},
        {Body_Kind::Kinematic, Body_Kind::Static, true, true},
        {Body_Kind::Static, Body_Kind::Dynamic, false, true},
        {Body_Kind::Dynamic, Body_Kind::Static, false, true},
        // Nothing moves: never tested, as in common engines.
        {Body_Kind::Static, Body_Kind::Static, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "kinds " << int(c.trigger_kind) << "/" << int(c.other_kind)
                                          << (c.other_is_trigger ? " both triggers" : ""));
        // A new world for each row, or the objects of earlier rows, which stand in the same place,
        // would touch these as well.
        Reset();
        Collider* t = Sphere("T", {0, 0, 0}, 0.5f, true, c.trigger_kind);
        // The box begins at 0.6 - 0.5 = 0.1 and the sphere reaches 0.5, so they overlap by 0.4
        // from the start and one step is enough.
        Collider* o = Box("O", {0.6f, 0, 0}, {1, 1, 1}, c.other_is_trigger, c.other_kind);
        for (Collider* x : {t, o})
            if (auto* rb = x->Get_Component<Rigid_Body>())
                rb->Use_Gravity = false;
        Step();
        // Two entries even when both are triggers: each object hears of the pair once, not once
        // per trigger.
        EXPECT_EQ(Sorted(Take_Log()), c.expect ? (Log{"O.Enter:T", "T.Enter:O"}) : Log{});
    }
}

TEST_F(Trigger_Test, Bounding_Boxes_That_Meet_Are_Not_A_Touch)
{
    struct Case
    {
        const char* name;
        std::function<Collider*(Trigger_Test&)> build_other;
        Vec3 miss, touch; // where the trigger sphere of radius 0.25 stands
    };
    const Case cases[] = {
        // Spheres on the diagonal: their boxes overlap while the shapes are 0.24 apart.
        {"sphere",
         [](Trigger_Test& t) -> Collider* {
             // At the touch position the centers are about 0.67 apart, less than the radii's sum
             // of 0.75.
             return t.Sphere("Other", {0, 0, 0}, 0.5f);
         },
         {0.7f, 0.7f, 0},
         {0.5f, 0.45f, 0}},
        // A box turned 45 degrees: its bounding box reaches 0.71 out, its faces only 0.5.
        {"turned box",
         [](Trigger_Test& t) -> Collider*
         {
             Box_Collider* b = t.Box("Other", {0, 0, 0}, {1, 1, 1});
             // The faces now look along the diagonals. The miss lies 0.96 out, which leaves 0.46
             // to the face, more than the radius of 0.25; the touch lies 0.64 out and leaves 0.14.
             b->Get_Transform().Set_Euler_Angles({0, 45, 0});
             return b;
         },
         {0.68f, 0, 0.68f},
         {0.45f, 0, 0.45f}},
        // A capsule along x: its round end leaves the corners of its box empty.
        {"capsule end",
         [](Trigger_Test& t) -> Collider*
         {
             auto* c = t.Make("Other", {0, 0, 0})->Add_Component<Capsule_Collider>();
             c->Radius = 0.5f;
             // The height includes the round ends, so the end sphere is centered at x = 1.5 - 0.5
             // = 1. From there the miss is 0.85 away and the touch 0.63, against radii that add up
             // to 0.75.
             c->Height = 3.0f;
             c->Direction = Capsule_Collider::e_Direction::X_Axis;
             return c;
         },
         {1.6f, 0.6f, 0},
         {1.2f, 0.6f, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        Collider* other = c.build_other(*this);
        Sphere_Collider* t = Sphere("Trigger", c.miss, 0.25f, true, Body_Kind::Kinematic);
        // If the boxes were apart, the silence that follows would say nothing about the exact
        // shapes.
        ASSERT_TRUE(t->Bounds().Intersects(other->Bounds()));
        Step(5);
        EXPECT_TRUE(Take_Log().empty());
        t->Get_Component<Rigid_Body>()->Move_Position(c.touch);
        Step();
        EXPECT_EQ(Sorted(Take_Log()), (Log{"Other.Enter:Trigger", "Trigger.Enter:Other"}));
    }
}

TEST_F(Trigger_Test, Switched_On_While_Touching_Enters_At_The_Next_Step)
{
    struct Case
    {
        const char* name;
        std::function<void(Collider&)> switch_off, switch_on;
    };
    const Case cases[] = {
        {"component", [](Collider& c) { c.Set_Enabled(false); }, [](Collider& c) { c.Set_Enabled(true); }},
        {"object", [](Collider& c) { c.Object().Set_Active(false); },
         [](Collider& c) { c.Object().Set_Active(true); }},
        {"parent",
         [](Collider& c)
         {
             // The parent is made here, so this row switches the collider's object through its
             // parent and never directly.
             c.Object().Set_Parent(Engine::Get().Create_Object("Holder"));
             c.Object().Parent()->Set_Active(false);
         },
         [](Collider& c) { c.Object().Parent()->Set_Active(true); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        Box("Car", {0, 0, 0}, {1, 1, 1});
        // In reach from the start: the underside is at 0.45 and the car's top at 0.5.
        Rigid_Body* foot = Foot({0, 0.5f, 0});
        Collider* trigger = foot->Get_Component<Collider>();
        // Switched off before the first step, so there has been no enter and no exit may follow
        // either.
        c.switch_off(*trigger);
        Step(3);
        EXPECT_TRUE(Take_Log().empty());
        c.switch_on(*trigger);
        EXPECT_TRUE(Take_Log().empty()); // never inside the call
        Step();
        EXPECT_EQ(Sorted(Take_Log()), (Log{"Car.Enter:Foot", "Foot.Enter:Car"}));
        Step(3);
        EXPECT_TRUE(Take_Log().empty());
    }
}

TEST_F(Trigger_Test, Switching_Off_Or_Destroying_Reports_Exit)
{
    struct Case
    {
        const char* name;
        bool on_foot; // act on the trigger or on the box
        std::function<void(Collider&)> act;
        bool at_once;    // exits during the act's frame, before the next step
        bool self_hears; // the switched-off side gets its exit too
    };
    // Destruction reports within the frame, while switching off waits for the next step. The side
    // acted on hears its own exit only where its object stays alive and active: with just the
    // collider off or destroyed, the probe beside it can still be told.
    const Case cases[] = {
        {"trigger component off", true, [](Collider& c) { c.Set_Enabled(false); }, false, true},
        {"trigger object off", true, [](Collider& c) { c.Object().Set_Active(false); }, false, false},
        {"trigger destroyed", true, [](Collider& c) { Engine::Get().Destroy(&c.Object()); }, true, false},
        {"trigger component destroyed", true, [](Collider& c) { Engine::Get().Destroy(&c); }, true, true},
        {"box component off", false, [](Collider& c) { c.Set_Enabled(false); }, false, true},
        {"box object off", false, [](Collider& c) { c.Object().Set_Active(false); }, false, false},
        {"box destroyed now", false, [](Collider& c) { Engine::Get().Destroy_Immediate(&c.Object()); }, true,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        Collider* box = Box("Car", {0, 0, 0}, {1, 1, 1});
        Collider* trigger = Foot({0, 0.5f, 0})->Get_Component<Collider>();
        Step();
        // Both enters must have come first, or there would be no pair to end.
        ASSERT_EQ(Take_Log().size(), 2u);

        Collider& acted = c.on_foot ? *trigger : *box;
        // The names are written out, not asked of the collider, which may no longer exist once act
        // has run.
        const std::string self = c.on_foot ? "Foot" : "Car";
        const std::string other = c.on_foot ? "Car" : "Foot";
        c.act(acted);
        engine->Run_Frame(0.0); // a frame without a physics step: deferred destruction runs
        Log expect{other + ".Exit:" + self};
        if (c.self_hears)
            expect.push_back(self + ".Exit:" + other);
        if (c.at_once)
            EXPECT_EQ(Sorted(Take_Log()), Sorted(expect));
        else
        {
            EXPECT_TRUE(Take_Log().empty());
            Step();
            EXPECT_EQ(Sorted(Take_Log()), Sorted(expect));
        }
        Step(3);
        EXPECT_TRUE(Take_Log().empty());
        // An exit that was reported must also have removed the pair.
        EXPECT_EQ(World().Trigger_Pair_Count(), 0u);
    }
}

TEST_F(Trigger_Test, Layer_Matrix_Filters_Triggers)
{
    Physics_World& w = World();
    w.Set_Layer_Names({"Default", "Foot", "Crush_Object", "Ignore"});
    const int foot_layer = w.Layer_Index("Foot"), crush = w.Layer_Index("Crush_Object"),
              ignore = w.Layer_Index("Ignore");
    // An unknown name gives -1, which is no valid layer.
    EXPECT_EQ(w.Layer_Index("Nothing"), -1);
    w.Set_Layers_Collide(ignore, foot_layer, false);
    EXPECT_FALSE(w.Layers_Collide(foot_layer, ignore)); // both ways
    EXPECT_TRUE(w.Layers_Collide(foot_layer, crush));

    Collider* blocked = Box("Blocked", {-2, 0, 0}, {1, 1, 1});
    blocked->Object().Set_Layer(ignore);
    Collider* car = Box("Car", {2, 0, 0}, {1, 1, 1});
    car->Object().Set_Layer(crush);
    // The foot stands in Blocked from the beginning, so the silence is the matrix's doing and not
    // a matter of distance.
    Rigid_Body* foot = Foot({-2, 0.5f, 0});
    foot->Object().Set_Layer(foot_layer);
    Step(3);
    EXPECT_TRUE(Take_Log().empty());

    foot->Move_Position({2, 0.5f, 0});
    Step();
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Car.Enter:Foot", "Foot.Enter:Car"}));

    // The matrix changed while touching: the pair ends at the next step.
    w.Set_Layers_Collide(foot_layer, crush, false);
    Step();
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Car.Exit:Foot", "Foot.Exit:Car"}));

    // An object put on another layer at run time is filtered by its new row.
    w.Set_Layers_Collide(foot_layer, crush, true);
    Step();
    // Once allowed again, the pair that still touches enters anew, with one call for each side.
    EXPECT_EQ(Take_Log().size(), 2u);
    car->Object().Set_Layer(ignore);
    Step();
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Car.Exit:Foot", "Foot.Exit:Car"}));

    // A static moved onto a layer the foot meets: its new layer is taken within a few steps.
    Collider* late = Box("Late", {6, 0, 0}, {1, 1, 1});
    late->Object().Set_Layer(ignore);
    foot->Move_Position({6, 0.5f, 0});
    Step(3);
    EXPECT_TRUE(Take_Log().empty());
    late->Object().Set_Layer(crush);
    // The wait is read from the tracker, so this test follows if that number changes.
    Step(Pose_Tracker::Sweep_Passes);
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Foot.Enter:Late", "Late.Enter:Foot"}));
}

TEST_F(Trigger_Test, Every_Component_Of_Both_Objects_Hears_It)
{
    Collider* car = Box("Car", {0, 0, 0}, {1, 1, 1});
    // Box has already given the car one probe. This is the second, which is why Car.Enter:Sole is
    // expected twice.
    car->Object().Add_Component<Trigger_Probe>();
    Rigid_Body* foot = Foot({0, 3, 0});
    // The trigger sits on a child: the foot's own components are not told, the child's are.
    Game_Object* sole = engine->Create_Object("Sole", &foot->Object());
    // The child comes straight from the engine and not through Make, so it has no probe yet.
    sole->Add_Component<Trigger_Probe>();
    auto* sole_trigger = sole->Add_Component<Sphere_Collider>();
    sole_trigger->Is_Trigger = true;
    sole_trigger->Radius = 0.2f;
    // With the foot's own collider off, the sole's sphere is the only one that can touch the car.
    foot->Get_Component<Collider>()->Set_Enabled(false);
    Step();
    // The sole's sphere then reaches down to 0.6 - 0.2 = 0.4, below the car's top at 0.5.
    foot->Move_Position({0, 0.6f, 0});
    Step();
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Car.Enter:Sole", "Car.Enter:Sole", "Sole.Enter:Car"}));
}

TEST_F(Trigger_Test, Callbacks_May_Destroy_What_They_Touch)
{
    for (int i = 0; i < 3; ++i)
        Box("Box_" + std::to_string(i), {0.3f * float(i), 0, 0}, {0.5f, 0.5f, 0.5f});
    Rigid_Body* foot = Foot({0.3f, 2, 0});
    foot->Object().Add_Component<Crusher>();
    Step();
    foot->Move_Position({0.3f, 0.25f, 0});
    Box_Collider* trigger = foot->Get_Component<Box_Collider>();
    trigger->Size = {1, 0.2f, 0.3f}; // reaches all three boxes
    // The collider has already been through a step with its old size, so the new one is handed
    // over with Refresh. The test with the wall sets its size before the first step and makes no
    // such call.
    trigger->Refresh();
    // A single step hands out nine calls while boxes vanish between them, and the boxes still
    // waiting must get theirs. The log is compared unsorted, so the order counts here.
    Step();
    // Each box hears the enter, the foot crushes it, and the foot is told it has gone.
    EXPECT_EQ(Take_Log(), (Log{"Box_0.Enter:Foot", "Foot.Enter:Box_0", "Foot.Exit:Box_0", "Box_1.Enter:Foot",
                               "Foot.Enter:Box_1", "Foot.Exit:Box_1", "Box_2.Enter:Foot", "Foot.Enter:Box_2",
                               "Foot.Exit:Box_2"}));
    Step(2);
    EXPECT_TRUE(Take_Log().empty());
    EXPECT_EQ(World().Trigger_Pair_Count(), 0u);
}

TEST_F(Trigger_Test, Volume_Switched_Off_In_Its_Enter_Exits_Once_At_The_Next_Step)
{
    Collider* block = Box("Block", {0, 0, 0}, {1, 1, 1});
    block->Object().Add_Component<Switch_Off_On_Enter>();
    Rigid_Body* foot = Foot({0, 2, 0});
    Step();
    foot->Move_Position({0, 0.5f, 0});
    // The block's own handler switches it off in the midst of this step. Both enters still arrive,
    // and the exit waits for the next step.
    Step();
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Block.Enter:Foot", "Foot.Enter:Block"}));
    EXPECT_FALSE(block->Enabled());
    Step();
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Block.Exit:Foot", "Foot.Exit:Block"}));
    Step(3);
    EXPECT_TRUE(Take_Log().empty());
}

TEST_F(Trigger_Test, Static_Colliders_Moved_By_Their_Transform_Are_Followed)
{
    // A finish line on a moving parent, and a trigger that stands still.
    Game_Object* line = engine->Create_Object("Line");
    // The block gets no Rigid_Body, so its movement can come from the parent's transform alone.
    Collider* block = Box("Block", {0, 0, 5}, {1, 1, 1});
    block->Object().Set_Parent(line);
    Foot({0, 0.5f, 0}, "Foot");
    Step(3);
    EXPECT_TRUE(Take_Log().empty());
    for (int i = 1; i <= 10; ++i)
    {
        // The block comes nearer by 0.5 a step. At i = 8 its near face is at z = 0.5, still clear
        // of the foot's 0.15; at i = 9 it is at 0 and they touch. The tenth step must add no
        // second enter.
        line->Get_Transform().Set_Position({0, 0, -0.5f * float(i)});
        Step();
    }
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Block.Enter:Foot", "Foot.Enter:Block"}));
    // Puts the block back at z = 5 in one jump, so the exit is due in the very next step.
    line->Get_Transform().Set_Position({0, 0, 0});
    Step();
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Block.Exit:Foot", "Foot.Exit:Block"}));
}

TEST_F(Trigger_Test, Fields_Set_Right_After_Add_Component_Are_Used)
{
    Foot({0, 0, 0});
    Game_Object* wall = Make("Wall", {0, 0, 3});
    auto* c = wall->Add_Component<Box_Collider>(); // enabled here, with the default size
    // From z = 3 a length of 6 goes back to 0, within the foot's reach of 0.15.
    c->Size = {1, 1, 6};                           // reaches back to the foot
    Step();
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Foot.Enter:Wall", "Wall.Enter:Foot"}));
}

TEST_F(Trigger_Test, The_Collider_Of_A_Body_That_Touched_Is_Named)
{
    // A dynamic body made of two boxes; the trigger meets only the right one.
    Game_Object* cart = Make("Cart", {0, 0, 0}, Body_Kind::Dynamic);
    // Keeps the cart from falling, so the positions below hold during the step.
    cart->Get_Component<Rigid_Body>()->Use_Gravity = false;
    for (float x : {-1.0f, 1.0f})
    {
        Game_Object* part = engine->Create_Object(x < 0 ? "Left" : "Right", cart);
        part->Get_Transform().Set_Local_Position({x, 0, 0});
        part->Add_Component<Trigger_Probe>();
        // The parts have no body of their own and count as shapes of the cart's. The right one
        // spans x from 0.6 to 1.4 and the gate begins at 1.2; the left one ends at -0.6.
        part->Add_Component<Box_Collider>()->Size = {0.8f, 0.8f, 0.8f};
    }
    Sphere("Gate", {1.5f, 0, 0}, 0.3f, true);
    Step();
    // The cart has a probe too, from Make, and it stays silent: the call goes to the object that
    // holds the collider, not to the one with the body.
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Gate.Enter:Right", "Right.Enter:Gate"}));
    EXPECT_EQ(World().Trigger_Pair_Count(), 1u);
}
TEST_F(Trigger_Test, Statics_Switched_Off_Leave_The_Others_Named_Right)
{
    // More statics than share one Bullet object, some switched off from the middle.
    std::vector<Collider*> boxes;
    for (int i = 0; i < 40; ++i)
        boxes.push_back(Box("Box_" + std::to_string(i), {0, 0, 2.0f * float(i)}, {1, 1, 1}));
    Rigid_Body* foot = Foot({0, 3, 0});
    Step();
    // Takes out the first, the last and some from the middle, so gaps arise at both ends and
    // inside.
    for (int i : {0, 5, 17, 39, 20})
        boxes[i]->Set_Enabled(false);
    // 16, 19, 21 and 38 are direct neighbours of a box switched off, where a mix-up of indices
    // would show first.
    for (int i : {3, 15, 16, 19, 38, 21})
    {
        SCOPED_TRACE(i);
        foot->Move_Position({0, 0.5f, 2.0f * float(i)});
        Step();
        const std::string name = "Box_" + std::to_string(i);
        EXPECT_EQ(Sorted(Take_Log()), Sorted({"Foot.Enter:" + name, name + ".Enter:Foot"}));
        Raycast_Hit hit;
        // The last argument leaves triggers out. The foot hovers with its top at 0.55, above the
        // box's 0.5, and would otherwise be hit first.
        ASSERT_TRUE(World().Raycast({0, 3, 2.0f * float(i)}, Vec3::Down(), 5, ~0u, hit, false));
        EXPECT_EQ(hit.collider, boxes[i]);
        // Lifts the foot off and throws the exits away, so the next box starts with no touch and
        // an empty log.
        foot->Move_Position({0, 3, 0});
        Step();
        Take_Log();
    }
}

TEST_F(Trigger_Test, A_Static_Carried_By_A_Body_Becomes_Part_Of_It)
{
    // The foot carries off what it stepped on; the load now meets static zones.
    Collider* load = Box("Load", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Rigid_Body* foot = Foot({0, 0.3f, 0});
    Sphere("Zone", {5, 0, 0}, 0.5f, true);
    Step();
    Take_Log();
    load->Object().Set_Parent(&foot->Object());
    foot->Move_Position({5, 0.3f, 0});
    Step();
    const Log got = Take_Log();
    EXPECT_EQ(std::count(got.begin(), got.end(), "Zone.Enter:Load"), 1) << ::testing::PrintToString(got);
    EXPECT_EQ(load->Attached_Rigid_Body(), foot);
}
TEST_F(Trigger_Test, Far_Beyond_Any_Street_Pairs_Are_Still_Told_Apart)
{
    // Out there the broadphase holds every box at its edge, so all of them overlap in it: only
    // the shapes decide.
    Foot({9000, 0, -9000});
    Box("Touched", {9000, 0, -8999.8f}, {1, 1, 1});
    Box("Apart", {9000, 0, -8990}, {1, 1, 1});
    Step();
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Foot.Enter:Touched", "Touched.Enter:Foot"}));
}

TEST_F(Trigger_Test, Past_The_Broadphase_Room_The_Rest_Meet_Nothing_And_The_Log_Says_So_Once)
{
    Foot({0, 0, 0});
    Box("Box", {0, 0, 0.2f}, {1, 1, 1});
    Step();
    EXPECT_EQ(Sorted(Take_Log()), (Log{"Box.Enter:Foot", "Foot.Enter:Box"}));

    // Far more than a street holds, on a diagonal, apart, so that each goes in at the end.
    std::vector<Game_Object*> extras;
    Log_Capture capture;
    for (int i = 0; i < 4100; ++i)
    {
        const float at = 1000.0f + float(i) * 0.9f;
        extras.push_back(
            &Box("Extra", {at, at, at}, {0.1f, 0.1f, 0.1f}, true, Body_Kind::Kinematic)->Object());
    }
    Step();
    Foot({0, 0, 0.1f}, "Late");
    Step(2);
    const auto lines = capture.Take_Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, "ERROR");
    EXPECT_NE(lines[0].text.find("4096"), std::string::npos) << lines[0].text;
    EXPECT_EQ(Take_Log(), Log{});
    Raycast_Hit hit;
    EXPECT_TRUE(World().Raycast({0, 5, 0.2f}, Vec3::Down(), 10, ~0u, hit));

    // Last in, first out: each leaves from the end as well.
    for (auto it = extras.rbegin(); it != extras.rend(); ++it)
        engine->Destroy_Immediate(*it);
    Step();
}
} // namespace
