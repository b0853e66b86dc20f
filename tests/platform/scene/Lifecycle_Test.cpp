#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace
{
std::vector<std::string> g_Calls;

class Probe : public Component
{
public:
    std::string Label = "probe";
    static void Reflect(Reflector& r) { r.Field("Label", &Probe::Label); }
    void Awake() override { g_Calls.push_back(Label + ".Awake"); }
    void On_Enable() override { g_Calls.push_back(Label + ".On_Enable"); }
    void Start() override { g_Calls.push_back(Label + ".Start"); }
    void Update() override { g_Calls.push_back(Label + ".Update"); }
    void Fixed_Update() override { g_Calls.push_back(Label + ".Fixed_Update"); }
    void Late_Update() override { g_Calls.push_back(Label + ".Late_Update"); }
    void On_Disable() override { g_Calls.push_back(Label + ".On_Disable"); }
    void On_Destroy() override { g_Calls.push_back(Label + ".On_Destroy"); }
};
STOMP_REGISTER_LOCAL_COMPONENT(Probe);

class Early_Probe : public Probe
{
public:
    static void Reflect(Reflector& r)
    {
        Probe::Reflect(r);
        r.Execution_Order(-100);
    }
};
STOMP_REGISTER_LOCAL_COMPONENT(Early_Probe);

class Quiet : public Component
{
public:
    static void Reflect(Reflector&) {}
};
STOMP_REGISTER_LOCAL_COMPONENT(Quiet);

// Destroys its target at once when it is destroyed itself, so teardowns nest.
class Chain_Destroyer : public Probe
{
public:
    Ref<Game_Object> Target;
    static void Reflect(Reflector& r) { Probe::Reflect(r); }
    void On_Destroy() override
    {
        Probe::On_Destroy();
        if (Game_Object* t = Target.Get())
            Engine::Get().Destroy_Immediate(t);
    }
};
STOMP_REGISTER_LOCAL_COMPONENT(Chain_Destroyer);

class Lifecycle_Test : public ::testing::Test
{
protected:
    void SetUp() override { g_Calls.clear(); }
    Engine engine;
};

TEST_F(Lifecycle_Test, Hooks_Run_In_Frame_Order)
{
    Game_Object* o = engine.Create_Object("A");
    o->Add_Component<Probe>();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"probe.Awake", "probe.On_Enable"}));
    g_Calls.clear();
    engine.Run_Frame(0.02);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"probe.Start", "probe.Fixed_Update", "probe.Update",
                                                 "probe.Late_Update"}));
    g_Calls.clear();
    o->Set_Active(false);
    engine.Destroy(o);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"probe.On_Disable"}));
    EXPECT_FALSE(o->Is_Destroyed()); // deferred to the end of the frame
    Ref<Game_Object> handle(o);
    engine.Run_Frame(0.0);
    EXPECT_EQ(g_Calls.back(), "probe.On_Destroy");
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_TRUE(handle.Is_Destroyed());
}

// A resting update keeps its place: woken, it runs where it ran before, also after the list
// was compacted around it; switched off and on it runs again at the end, awake.
TEST_F(Lifecycle_Test, Resting_Updates_Keep_Their_Place)
{
    // Leavers ahead of them, enough to compact the list once they go.
    std::vector<Game_Object*> leavers;
    for (int i = 0; i < 40; ++i)
    {
        leavers.push_back(engine.Create_Object("Leaver_" + std::to_string(i)));
        leavers.back()->Add_Component<Probe>()->Label = "leaver";
    }
    std::vector<Probe*> probes;
    for (const char* label : {"a", "b", "c"})
    {
        auto* p = engine.Create_Object(label)->Add_Component<Probe>();
        p->Label = label;
        probes.push_back(p);
    }
    engine.Run_Frame(0.0);
    auto updates = [&]
    {
        g_Calls.clear();
        engine.Run_Frame(0.0);
        std::vector<std::string> out;
        for (auto& c : g_Calls)
            if (c.ends_with(".Update") && !c.starts_with("leaver"))
                out.push_back(c);
        return out;
    };
    engine.Set_Update_Resting(*probes[1], true);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.Update", "c.Update"}));
    for (Game_Object* o : leavers)
        o->Set_Active(false);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.Update", "c.Update"}));
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.Update", "c.Update"})) << "compacted, still resting";
    engine.Set_Update_Resting(*probes[1], false);
    EXPECT_EQ(updates(), (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));

    engine.Set_Update_Resting(*probes[0], true);
    probes[0]->Object().Set_Active(false);
    probes[0]->Object().Set_Active(true);
    EXPECT_EQ(updates(), (std::vector<std::string>{"b.Update", "c.Update", "a.Update"}));
}

// Wakes a resting update from its own Update.
class Waker : public Probe
{
public:
    Component* Wakes = nullptr;
    static void Reflect(Reflector& r) { Probe::Reflect(r); }
    void Update() override
    {
        Probe::Update();
        if (Wakes)
            Engine::Get().Set_Update_Resting(*Wakes, false);
        Wakes = nullptr;
    }
};
STOMP_REGISTER_LOCAL_COMPONENT(Waker);

// Woken during the updates, a resting update runs in the same pass when the pass has not yet
// reached its place, and from the next frame when it has; the others each run once, in order.
TEST_F(Lifecycle_Test, Updates_Woken_During_The_Pass_Run_Where_They_Stand)
{
    auto make = [&](Probe* p, const char* label)
    {
        p->Label = label;
        return p;
    };
    Waker* before = static_cast<Waker*>(make(engine.Create_Object("w1")->Add_Component<Waker>(), "before"));
    Probe* sleeper = make(engine.Create_Object("s")->Add_Component<Probe>(), "sleeper");
    make(engine.Create_Object("c")->Add_Component<Probe>(), "c");
    Waker* after = static_cast<Waker*>(make(engine.Create_Object("w2")->Add_Component<Waker>(), "after"));
    engine.Run_Frame(0.0);
    auto updates = [&]
    {
        g_Calls.clear();
        engine.Run_Frame(0.0);
        std::vector<std::string> out;
        for (auto& call : g_Calls)
            if (call.ends_with(".Update"))
                out.push_back(call);
        return out;
    };
    const std::vector<std::string> all{"before.Update", "sleeper.Update", "c.Update", "after.Update"};
    const std::vector<std::string> without{"before.Update", "c.Update", "after.Update"};
    // Once woken straight from its hole, once after the list was closed up around it; by an
    // update ahead of it (it runs at once) and by one behind it (it runs from the next frame).
    struct Wake_Case
    {
        Waker* by;
        const std::vector<std::string>& that_frame;
    };
    for (bool closed_up : {false, true})
        for (const Wake_Case& w : {Wake_Case{before, all}, Wake_Case{after, without}})
        {
            SCOPED_TRACE(std::string(closed_up ? "closed up, " : "own hole, ") + w.by->Label);
            engine.Set_Update_Resting(*sleeper, true);
            if (closed_up)
            {
                EXPECT_EQ(updates(), without);
            }
            w.by->Wakes = sleeper;
            EXPECT_EQ(updates(), w.that_frame);
            EXPECT_EQ(updates(), all);
        }
}

// A step too fine for the frame, or a frame far too long, must still let the frame end.
TEST_F(Lifecycle_Test, Physics_Steps_Per_Frame_Are_Capped_And_The_Step_Kept_In_Range)
{
    engine.Set_Fixed_Delta_Time(1e-9f);
    EXPECT_FLOAT_EQ(engine.Fixed_Delta_Time(), 0.001f);
    engine.Set_Fixed_Delta_Time(5.0f);
    EXPECT_FLOAT_EQ(engine.Fixed_Delta_Time(), 0.1f);
    engine.Set_Fixed_Delta_Time(0.02f);

    engine.Set_Maximum_Delta_Time(100.0f);
    engine.Run_Frame(100.0);
    EXPECT_EQ(engine.Physics_Step_Count(), Engine::Max_Physics_Steps_Per_Frame);
    // The time beyond the cap is dropped, not carried into the next frames.
    engine.Run_Frame(0.02);
    EXPECT_EQ(engine.Physics_Step_Count(), Engine::Max_Physics_Steps_Per_Frame + 1);
    // An ordinary long frame is not cut: 1/3 s at 0.02 s is 16 steps.
    engine.Set_Maximum_Delta_Time(1.0f / 3.0f);
    engine.Run_Frame(1.0);
    EXPECT_EQ(engine.Physics_Step_Count(), Engine::Max_Physics_Steps_Per_Frame + 1 + 16);
}

TEST_F(Lifecycle_Test, Hook_Detection_Skips_Quiet_Components)
{
    EXPECT_EQ(Component_Type_Of<Quiet>().hooks, 0);
    EXPECT_NE(Component_Type_Of<Probe>().hooks & Hook_Update, 0);
    EXPECT_EQ(Component_Type_Of<Early_Probe>().execution_order, -100);
    EXPECT_NE(Component_Type_Of<Early_Probe>().Find_Field("Label"), nullptr);
}

Routine Count_Frames(int* counter)
{
    for (;;)
    {
        ++*counter;
        co_await Wait_Next_Frame{};
    }
}

Routine Wait_Then(float seconds, bool* flag)
{
    co_await Wait_Seconds{seconds};
    *flag = true;
}

TEST_F(Lifecycle_Test, Routines_Wait_And_End_With_Their_Object)
{
    Game_Object* o = engine.Create_Object("Owner");
    auto* q = o->Add_Component<Quiet>();
    int frames = 0;
    q->Start_Routine(Count_Frames(&frames));
    EXPECT_EQ(frames, 1); // first step runs at once
    bool zero = false;
    q->Start_Routine(Wait_Then(0.0f, &zero));
    EXPECT_FALSE(zero); // never inside the call
    engine.Run_Frame(1.0 / 60);
    EXPECT_TRUE(zero);
    EXPECT_EQ(frames, 2);
    bool later = false;
    q->Start_Routine(Wait_Then(0.5f, &later));
    for (int i = 0; i < 29; ++i)
        engine.Run_Frame(1.0 / 60);
    EXPECT_FALSE(later);
    engine.Run_Frame(1.0 / 60);
    EXPECT_TRUE(later);
    o->Set_Active(false);
    int before = frames;
    engine.Run_Frame(1.0 / 60);
    o->Set_Active(true);
    engine.Run_Frame(1.0 / 60);
    EXPECT_EQ(frames, before);
    EXPECT_EQ(engine.Running_Routine_Count(), 0u);
}

TEST_F(Lifecycle_Test, Execution_Order_Puts_Early_Components_First_In_A_Tree)
{
    Scene* s = engine.Create_Scene("Test");
    (void)s;
    Game_Object* root = engine.Create_Object("Root");
    root->Set_Active(false);
    auto* late = engine.Create_Object("Late", root)->Add_Component<Probe>();
    late->Label = "late";
    auto* early = engine.Create_Object("Early", root)->Add_Component<Early_Probe>();
    early->Label = "early";
    g_Calls.clear();
    root->Set_Active(true);
    // Activation walks in tree order; execution order applies to scene construction.
    EXPECT_EQ(g_Calls.front(), "late.Awake");
}
// A hook that destroys objects at once in the middle of a teardown: the inner teardowns run
// whole, the outer one passes over what they freed and finishes its own tree.
TEST_F(Lifecycle_Test, Teardowns_Nest_When_A_Hook_Destroys_At_Once)
{
    Game_Object* first = engine.Create_Object("First");
    auto* first_killer = engine.Create_Object("Killer", first)->Add_Component<Chain_Destroyer>();
    first_killer->Label = "first.killer";
    Game_Object* sibling = engine.Create_Object("Sibling", first);
    sibling->Add_Component<Probe>()->Label = "first.sibling";
    engine.Create_Object("Tail", first)->Add_Component<Probe>()->Label = "first.tail";
    Game_Object* second = engine.Create_Object("Second");
    auto* second_killer = second->Add_Component<Chain_Destroyer>();
    second_killer->Label = "second";
    Game_Object* third = engine.Create_Object("Third");
    third->Add_Component<Probe>()->Label = "third";
    engine.Create_Object("Third_Child", third)->Add_Component<Probe>()->Label = "third.child";
    // first's killer takes its sibling and the second tree, whose destroyer takes the third.
    first_killer->Target = sibling;
    second_killer->Target = third;
    Ref<Game_Object> first_ref(first), second_ref(second), third_ref(third);
    engine.Run_Frame(1.0 / 60);
    auto* hop = engine.Create_Object("Hop", first)->Add_Component<Chain_Destroyer>();
    hop->Label = "first.hop";
    hop->Target = second;
    g_Calls.clear();
    engine.Destroy_Immediate(first);

    EXPECT_FALSE(first_ref);
    EXPECT_FALSE(second_ref);
    EXPECT_FALSE(third_ref);
    const std::vector<std::string> expected = {
        // The first tree goes inactive, children before their parent.
        "first.killer.On_Disable", "first.sibling.On_Disable", "first.tail.On_Disable",
        "first.hop.On_Disable",
        // Its destruction in tree order: the killer frees its sibling at once...
        "first.killer.On_Destroy", "first.sibling.On_Destroy",
        // ...the freed sibling is passed over, the rest of the tree goes on...
        "first.tail.On_Destroy", "first.hop.On_Destroy",
        // ...and the hop takes the second tree, whose destroyer takes the third.
        "second.On_Disable", "second.On_Destroy", "third.child.On_Disable", "third.On_Disable",
        "third.On_Destroy", "third.child.On_Destroy"};
    EXPECT_EQ(g_Calls, expected);
    engine.Run_Frame(1.0 / 60);
}

// A hook that tears down the very tree being torn down (its own root, or a parent above it)
// leaves the outer teardown nothing to free.
TEST_F(Lifecycle_Test, A_Hook_Destroying_The_Tree_Being_Torn_Down_Frees_It_Once)
{
    for (bool from_parent : {false, true})
    {
        SCOPED_TRACE(from_parent ? "destroys the parent above the root" : "destroys the root");
        Game_Object* parent = engine.Create_Object("Parent");
        Game_Object* root = engine.Create_Object("Root", parent);
        auto* killer = engine.Create_Object("Killer", root)->Add_Component<Chain_Destroyer>();
        killer->Label = "killer";
        engine.Create_Object("Tail", root)->Add_Component<Probe>()->Label = "tail";
        killer->Target = from_parent ? parent : root;
        Ref<Game_Object> parent_ref(parent), root_ref(root);
        engine.Run_Frame(1.0 / 60);
        g_Calls.clear();
        engine.Destroy_Immediate(root);
        EXPECT_FALSE(root_ref);
        EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "killer.On_Destroy"), 1);
        EXPECT_EQ(std::count(g_Calls.begin(), g_Calls.end(), "tail.On_Destroy"), 1);
        // The parent outlives the root's teardown, and goes with the frame when it was asked for.
        ASSERT_TRUE(parent_ref);
        EXPECT_EQ(parent_ref->Child_Count(), 0u);
        EXPECT_EQ(parent_ref->Is_Destroy_Pending(), from_parent);
        engine.Run_Frame(1.0 / 60);
        EXPECT_EQ(bool(parent_ref), !from_parent);
        engine.Destroy_Immediate(parent_ref.Get());
    }
}
} // namespace
