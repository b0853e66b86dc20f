/*
 * Checks how a list of component callbacks behaves when listeners are destroyed, added or removed,
 * including while a call is in progress. Each handler writes its object's name and the raised
 * value into one global log, and the tests compare that log with the expected order of calls. The
 * fixture owns an engine and a list, makes objects that carry a Hearer, and clears the log before
 * each raise. To change the list in the middle of a call, a test stores a hook in While_Heard.
 */
#include "platform/scene/Component_Listener_List.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"

namespace
{
// Handlers reach the log without a pointer to the fixture. It outlives each fixture, so it has to
// be cleared between tests.
std::vector<std::string> g_Heard;

// A listening component with two handlers, and a hook run inside the first one.
class Hearer : public Component
{
public:
    // Runs after the handler has logged, so the listener's own entry stands before anything the
    // hook causes.
    std::function<void()> While_Heard;
    static void Reflect(Reflector&) {}
    void Heard(int value)
    {
        g_Heard.push_back(Name() + std::to_string(value));
        // The hook is called through a copy, so the closure stays alive while it sets While_Heard
        // to nullptr.
        if (auto hook = While_Heard) // a hook may clear itself
            hook();
    }
    // The asterisk tells the handlers apart: object "a" with value 4 logs "a*4" here and "a4" in
    // Heard.
    void Other(int value) { g_Heard.push_back(Name() + "*" + std::to_string(value)); }
};
STOMP_REGISTER_LOCAL_COMPONENT(Hearer);

using List = Component_Listener_List<int>;

class Component_Listener_List_Test : public ::testing::Test
{
protected:
    void SetUp() override { g_Heard.clear(); }

    // The engine keeps the object; the returned pointer dangles once the engine destroys it.
    Hearer* Make(const char* name) { return engine.Create_Object(name)->Add_Component<Hearer>(); }
    std::vector<std::string> Raise(int value)
    {
        g_Heard.clear();
        list.Call(value);
        return g_Heard;
    }

    Engine engine;
    // Declared after the engine, so it is destroyed first, while the engine still exists.
    List list;
};
} // namespace

TEST_F(Component_Listener_List_Test, A_Destroyed_Listener_Is_Skipped_And_Dropped)
{
    Hearer* a = Make("a");
    Hearer* b = Make("b");
    Hearer* c = Make("c");
    list.Add(a, &Hearer::Heard);
    list.Add(b, &Hearer::Heard);
    list.Add(c, &Hearer::Heard);

    engine.Destroy_Immediate(&b->Object());
    EXPECT_EQ(Raise(1), (std::vector<std::string>{"a1", "c1"}));
    EXPECT_EQ(list.Count(), 2u);

    // Destroyed by an earlier listener in the same raise: not called either.
    a->While_Heard = [&]
    {
        // Without this the next raise would run the hook again and use c after its destruction.
        a->While_Heard = nullptr;
        engine.Destroy_Immediate(&c->Object());
    };
    EXPECT_EQ(Raise(2), (std::vector<std::string>{"a2"}));

    // Adding drops the dead entries, so a listener that is gone never blocks a new one.
    Hearer* d = Make("d");
    list.Add_Unique(d, &Hearer::Heard);
    // Of a, b, c and d only a and d are alive, which leaves two entries.
    EXPECT_EQ(list.Get_Entries().size(), 2u);
    EXPECT_EQ(Raise(3), (std::vector<std::string>{"a3", "d3"}));
}

TEST_F(Component_Listener_List_Test, A_Raise_Calls_The_Entries_Held_When_It_Began)
{
    Hearer* a = Make("a");
    Hearer* b = Make("b");
    Hearer* late = Make("late");
    list.Add(a, &Hearer::Heard);
    list.Add(b, &Hearer::Heard);
    a->While_Heard = [&]
    {
        a->While_Heard = nullptr;
        // A binding made anew from the same object and method matches the entry that Add made.
        list.Remove_First(List::Bind(b, &Hearer::Heard));
        list.Add(late, &Hearer::Heard);
    };

    // During the first raise the list turns from a, b into a, late. Even so b is still called and
    // late is not; the change shows from the second raise on.
    EXPECT_EQ(Raise(1), (std::vector<std::string>{"a1", "b1"}))
        << "removed and added meanwhile: this raise is as it began";
    EXPECT_EQ(Raise(2), (std::vector<std::string>{"a2", "late2"}));
}

TEST_F(Component_Listener_List_Test, A_List_Destroyed_By_Its_Own_Listener_Finishes_The_Raise)
{
    auto owned = std::make_unique<List>();
    Hearer* a = Make("a");
    Hearer* b = Make("b");
    owned->Add(a, &Hearer::Heard);
    owned->Add(b, &Hearer::Heard);
    // The list goes away while its own Call is running. Since b must still be heard, Call cannot
    // depend on the list object once a listener has returned.
    a->While_Heard = [&] { owned.reset(); };
    owned->Call(1);
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(g_Heard, (std::vector<std::string>{"a1", "b1"}));
}

// Registrations of mission-like listeners: "a" and "b" are components, "*" marks the other
// handler. Each case adds in order, removes once, then raises.
TEST_F(Component_Listener_List_Test, Removal_Takes_The_First_Or_Last_Entry_Of_The_Same_Object_And_Method)
{
    struct Registration
    {
        const char* Who;
        bool Other;
    };
    // Last chooses Remove_Last over Remove_First, Found is the result expected from that call, and
    // Heard is the log expected from the raise after it.
    struct Case
    {
        const char* Name;
        std::vector<Registration> Added;
        Registration Removed;
        bool Last;
        bool Found;
        std::vector<std::string> Heard;
    };
    // With entries a, b, a, removing the last a leaves a, b, and removing the first leaves b, a.
    // Object and method must both match: b's Other is not found when b has only registered Heard.
    const std::vector<Case> cases = {
        {"last of two same entries goes",
         {{"a", false}, {"b", false}, {"a", false}},
         {"a", false},
         true,
         true,
         {"a1", "b1"}},
        {"first of two same entries goes",
         {{"a", false}, {"b", false}, {"a", false}},
         {"a", false},
         false,
         true,
         {"b1", "a1"}},
        {"the other handler of the same object stays",
         {{"a", true}, {"a", false}, {"a", true}},
         {"a", false},
         true,
         true,
         {"a*1", "a*1"}},
        {"last with the other handler",
         {{"a", true}, {"a", false}, {"a", true}},
         {"a", true},
         true,
         true,
         {"a*1", "a1"}},
        {"another object's entry stays",
         {{"a", false}, {"b", false}},
         {"b", true},
         true,
         false,
         {"a1", "b1"}},
        {"nothing to remove", {}, {"a", false}, true, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        List tried;
        Hearer* a = Make("a");
        Hearer* b = Make("b");
        auto who = [&](const Registration& r) { return std::string(r.Who) == "a" ? a : b; };
        // Both handlers have the same signature, so the conditional yields one member pointer
        // type.
        auto method = [](const Registration& r) { return r.Other ? &Hearer::Other : &Hearer::Heard; };
        for (const Registration& r : c.Added)
            tried.Add(who(r), method(r));
        const List::Binding bound = List::Bind(who(c.Removed), method(c.Removed));
        EXPECT_EQ(c.Last ? tried.Remove_Last(bound) : tried.Remove_First(bound), c.Found);
        g_Heard.clear();
        tried.Call(1);
        EXPECT_EQ(g_Heard, c.Heard);
        // Each case makes its own pair of objects; the list is not called again after this.
        engine.Destroy_Immediate(&a->Object());
        engine.Destroy_Immediate(&b->Object());
    }
}

TEST_F(Component_Listener_List_Test, Once_Only_First_In_Line_And_Nothing_Without_An_Owner)
{
    Hearer* a = Make("a");
    Hearer* b = Make("b");
    list.Add_Unique(a, &Hearer::Heard);
    list.Add_Unique(a, &Hearer::Heard);
    list.Add_Unique(a, &Hearer::Other); // another method of the same object is another listener
    // The binding and the callable are passed separately here. b is added after a but placed ahead
    // of it, so "b4" comes first.
    list.Add_First(b, List::Bind(b, &Hearer::Heard), [b](int v) { b->Heard(v); });
    // A null owner and, in the next call, an empty callable both leave no trace in the log: only
    // three calls are expected.
    list.Add(nullptr, List::Bind(a), [](int) { g_Heard.push_back("no owner"); });
    list.Add(a, List::Bind(a), {});
    EXPECT_EQ(Raise(4), (std::vector<std::string>{"b4", "a4", "a*4"}));
    EXPECT_TRUE(list.Contains(List::Bind(a, &Hearer::Other)));
    EXPECT_FALSE(list.Contains(List::Bind(b, &Hearer::Other)));
}
