#include "platform/external/Listener_List.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(Listener_List_Test, Calls_In_Order_Skips_Empty_And_Removed_Listeners)
{
    Listener_List<int> list;
    std::vector<int> heard;
    int first = list.Add([&](int v) { heard.push_back(v * 10 + 1); });
    list.Add({});
    int third = list.Add([&](int v) { heard.push_back(v * 10 + 3); });
    list.Add([&](int v) { heard.push_back(v * 10 + 4); });
    list.Remove(third);
    list.Remove(12345); // never added: nothing happens
    list.Call(5);
    EXPECT_EQ(heard, (std::vector<int>{51, 54}));
    EXPECT_NE(first, third);
    // Four adds less one removal leave 3, so the empty listener still counts although the call
    // skips it.
    EXPECT_EQ(list.Count(), 3u);
}

TEST(Listener_List_Test, A_Listener_Removed_During_A_Call_Is_Not_Called_Afterwards)
{
    Listener_List<> list;
    std::vector<int> heard;
    // Declared before the first listener because that lambda captures it by reference and reads
    // the id assigned further down.
    int second = 0;
    list.Add(
        [&]
        {
            heard.push_back(1);
            list.Remove(second);
            list.Add([&] { heard.push_back(3); }); // waits for the next call
        });
    second = list.Add([&] { heard.push_back(2); });
    list.Call();
    EXPECT_EQ(heard, (std::vector<int>{1}));
    heard.clear();
    list.Call();
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

TEST(Listener_List_Test, A_List_Destroyed_By_Its_Own_Listener_Stops_Calling)
{
    auto list = std::make_unique<Listener_List<>>();
    int later_calls = 0;
    list->Add([&] { list.reset(); });
    list->Add([&] { ++later_calls; });
    list->Call();
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(later_calls, 0);
}

// A subscription keeps its listener in for as long as it lives, wherever it is moved; when it
// goes, is cancelled or is overwritten, the listener is out, even in the middle of a call. One
// that outlives its list does nothing.
TEST(Listener_List_Test, A_Subscription_Removes_Its_Listener_When_It_Goes)
{
    auto list = std::make_unique<Listener_List<int>>();
    std::vector<int> heard;
    Subscription kept = list->Subscribe([&](int v) { heard.push_back(v); });
    {
        Subscription scoped = list->Subscribe([&](int v) { heard.push_back(v * 100); });
        list->Call(1);
    }
    EXPECT_EQ(heard, (std::vector<int>{1, 100}));
    EXPECT_EQ(list->Count(), 1u);

    Subscription moved = std::move(kept);
    EXPECT_FALSE(kept.Active());
    EXPECT_TRUE(moved.Active());
    heard.clear();
    list->Call(2);
    EXPECT_EQ(heard, (std::vector<int>{2}));

    // Overwritten: the old listener is out, the new one in.
    moved = list->Subscribe([&](int v) { heard.push_back(-v); });
    heard.clear();
    list->Call(3);
    EXPECT_EQ(heard, (std::vector<int>{-3}));

    // Cancelled by the listener before it in the same call.
    Subscription second;
    Subscription first = list->Subscribe([&](int) { second.Cancel(); });
    second = list->Subscribe([&](int v) { heard.push_back(v * 1000); });
    heard.clear();
    list->Call(4);
    EXPECT_EQ(heard, (std::vector<int>{-4}));

    list.reset();
    EXPECT_FALSE(moved.Active());
    moved.Cancel(); // the list is gone: nothing to do, nothing touched
}
